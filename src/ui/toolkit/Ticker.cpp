/*
 * Supplies the real timers behind Ticker: each QtTicker owns a QTimer, forwards every call to it
 * and relays its timeout. qtTickers returns a factory that makes one ticker per call.
 */
#include "Ticker.h"

#include <QTimer>

namespace {

class QtTicker : public Ticker {
public:
    explicit QtTicker(QObject* parent) : Ticker(parent), m_timer(this)
    {
        // Controllers connect only to Ticker::timeout, so the QTimer's signal is passed on here.
        connect(&m_timer, &QTimer::timeout, this, &Ticker::timeout);
    }

    void setInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

TickerFactory qtTickers()
{
    // The given parent owns each new ticker and deletes it along with itself.
    return [](QObject* parent) -> Ticker* { return new QtTicker(parent); };
}
