#pragma once

#include <QDialog>

// Shows a dialog of the program modally, without waiting for it: the windows
// behind take no input until it closes, it is deleted once closed (each
// opening starts afresh), and the keyboard then goes back to `owner`. A
// window manager may otherwise leave the keyboard with no window when a
// question and the dialog close at once.
inline void showModal(QDialog& dialog, QWidget& owner)
{
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&dialog, &QDialog::finished, &owner, [&owner] { owner.activateWindow(); });
    dialog.show();
}
