/*
 * Builds the priority frame's radio buttons from the given object names, then maps between
 * priorities counted from 1 and the buttons' places in the list. The first five are captioned by
 * priority and every later one as All Priorities.
 */
#include "PriorityOptions.h"

#include "model/PriorityCensus.h"

#include <QRadioButton>

PriorityOptions::PriorityOptions(const QString& title, const QList<const char*>& names,
                                 QWidget* parent)
    : QGroupBox(title, parent)
{
    setAccessibleName(title);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names past the sixth would also be captioned All Priorities.
        const QString caption =
            i < 5 ? QStringLiteral("Priority %1").arg(i + 1) : QStringLiteral("All Priorities");
        auto* option = new QRadioButton(caption, this);
        option->setObjectName(QLatin1String(names[i]));
        option->setAccessibleName(caption);
        m_options << option;
    }
}

QRadioButton* PriorityOptions::option(int priority) const
{
    // Priority 0, a negative one or one past the last option gives nullptr, which selectPriority
    // uses to select nothing.
    return priority >= 1 && priority <= m_options.size() ? m_options[priority - 1] : nullptr;
}

int PriorityOptions::selectedPriority() const
{
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return int(i) + 1;
    }
    return 0;
}

// Options of one frame exclude each other. To leave none selected, or to
// select a disabled one, the exclusion is lifted while they are set.
void PriorityOptions::selectPriority(int priority)
{
    const QRadioButton* chosen = option(priority);
    for (QRadioButton* o : std::as_const(m_options)) {
        o->setAutoExclusive(false);
        o->setChecked(o == chosen);
        o->setAutoExclusive(true);
    }
}

void PriorityOptions::enableWithWords(const PriorityCensus& census)
{
    // Only priorities 1 to 5 are touched; an All Priorities option keeps its enabled state.
    for (int p = 1; p <= 5; ++p)
        option(p)->setEnabled(census.of(p) != 0);
}
