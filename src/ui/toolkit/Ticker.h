#pragma once

#include <QObject>

#include <functional>

// A repeating or single-shot timer as the windows' controllers see it. The
// program runs on QTimer; tests put a ticker in its place that ticks only
// when told, so no test waits in real time.
class Ticker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// Makes the tickers of a window, owned by `parent`.
using TickerFactory = std::function<Ticker*(QObject* parent)>;

// The factory of real timers.
TickerFactory qtTickers();
