#pragma once

#include <QString>

// "Lexiprobe 2.3: " and the file name part of the open file's path.
QString captionFor(const QString& filePath);

// Where the commands put the main window's caption.
class WindowCaption {
public:
    virtual ~WindowCaption() = default;
    virtual void setCaption(const QString& caption) = 0;
};
