/*
 * Registers itself as the state's observer for as long as it lives.
 */
#include "OpenList.h"

OpenList::OpenList(AppState& state, QObject* parent) : QObject(parent), m_state(state)
{
    m_state.observer = this;
}

OpenList::~OpenList()
{
    // Clears only its own registration, so a newer observer stays registered.
    if (m_state.observer == this)
        m_state.observer = nullptr;
}
