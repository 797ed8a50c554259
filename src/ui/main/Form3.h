#pragma once

#include "ui/toolkit/Ticker.h"

#include <QDialog>

class PictureBox;
class QPlainTextEdit;
class QPushButton;

// The About window. It also serves as the start-up notice, then without its
// OK button and closed by its timer.
class Form3 : public QDialog {
    Q_OBJECT

public:
    explicit Form3(const TickerFactory& tickers = qtTickers(), QWidget* parent = nullptr);

    static constexpr double designWidth = 4450; // twips
    static constexpr double designHeight = 6000;

    PictureBox* Picture1;
    PictureBox* Image1;
    QPlainTextEdit* Text2;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
    Ticker* Timer1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitNotice();
};
