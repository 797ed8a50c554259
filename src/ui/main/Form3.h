#pragma once

#include <QDialog>

class PictureBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The About window. It also serves as the start-up notice, then without its
// OK button and closed by its timer.
class Form3 : public QDialog {
    Q_OBJECT

public:
    explicit Form3(QWidget* parent = nullptr);

    static constexpr double designWidth = 4450; // twips
    static constexpr double designHeight = 6000;

    PictureBox* Picture1;
    PictureBox* Image1;
    QPlainTextEdit* Text2;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
    QTimer* Timer1;
};
