#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;
struct PriorityCensus;

// The frame of option buttons "Priority 1" to "Priority 5" and, where a
// dialog offers it, "All Priorities" as the sixth. The options are made top
// to bottom, so Tab goes down them; the dialog places them. Screen readers
// name the frame and each option by its caption.
class PriorityOptions : public QGroupBox {
    Q_OBJECT

public:
    // `names` are the options' object names, priority 1 first; a sixth name
    // adds "All Priorities".
    PriorityOptions(const QString& title, const QList<const char*>& names, QWidget* parent);

    // In priority order.
    const QList<QRadioButton*>& options() const { return m_options; }
    // The option of `priority`, counted from 1; nullptr where there is none.
    QRadioButton* option(int priority) const;
    // The priority of the selected option, 0 when none is selected.
    int selectedPriority() const;
    // Selects the option of `priority` alone, enabled or not; a priority
    // without an option selects none.
    void selectPriority(int priority);
    // Enables the options of the priorities 1 to 5 that have words, and
    // disables the others.
    void enableWithWords(const PriorityCensus& census);

private:
    QList<QRadioButton*> m_options;
};
