#pragma once

#include <QDialog>

struct PriorityCensus;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Statistics window: the open file's path, the number of words and the
// number of each priority. It only reports.
class Form4 : public QDialog {
    Q_OBJECT

public:
    explicit Form4(const QString& filePath, QWidget* parent = nullptr);

    static constexpr double designWidth = 2825; // twips
    static constexpr double designHeight = 4500;

    void showCounts(const PriorityCensus& census);

    QPlainTextEdit* Text1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QPushButton* Command1;
};
