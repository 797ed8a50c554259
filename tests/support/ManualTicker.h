#pragma once

#include "ui/toolkit/Ticker.h"

#include <QList>
#include <QPointer>

// A ticker that ticks only when the test says so.
class ManualTicker : public Ticker {
public:
    using Ticker::Ticker;

    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // One tick, as the timer would give it: only while running.
    void tick()
    {
        if (!m_active)
            return;
        if (m_singleShot)
            m_active = false;
        emit timeout();
    }

private:
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
};

// Makes manual tickers and keeps track of them, in the order they were made.
class ManualTickers {
public:
    TickerFactory factory()
    {
        return [this](QObject* parent) -> Ticker* {
            auto* ticker = new ManualTicker(parent);
            m_made << ticker;
            return ticker;
        };
    }
    QList<QPointer<ManualTicker>> made() const { return m_made; }

private:
    QList<QPointer<ManualTicker>> m_made;
};
