// A Qt generic plugin that the start-up benchmark loads into the program it measures, through
// QT_QPA_GENERIC_PLUGINS, so that kestrom and the minimal program are measured alike and neither
// carries code for it. Once a window has been exposed, it notes the time whenever the event loop
// is about to wait for events; when the loop has then stayed quiet for a while, the last of those
// moments was the one at which start-up ended. It prints that moment, the processor time and the
// peak resident memory used until then, and quits.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Longer than any gap between the start-up's own events, shorter than a text cursor's blink.
constexpr std::chrono::milliseconds quiet_period{200};

class StartupProbe final : public QObject {
public:
    StartupProbe() {
        QCoreApplication::instance()->installEventFilter(this);
        quiet_.setSingleShot(true);
        quiet_.setInterval(quiet_period);
        connect(&quiet_, &QTimer::timeout, this, &StartupProbe::report_and_quit);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &StartupProbe::note_waiting);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            exposed_ = exposed_ || (window != nullptr && window->isExposed());
        }
        return false;
    }

private:
    void note_waiting() {
        if (!exposed_ || reported_) {
            return;
        }
        idle_since_ = std::chrono::system_clock::now();
        getrusage(RUSAGE_SELF, &usage_when_idle_);
        quiet_.start();
    }

    void report_and_quit() {
        reported_ = true;
        const auto idle_us =
            std::chrono::duration_cast<std::chrono::microseconds>(idle_since_.time_since_epoch());
        std::printf("idle_at_us %lld\ncpu_us %lld\nmax_rss_kb %ld\n",
                    static_cast<long long>(idle_us.count()),
                    microseconds(usage_when_idle_.ru_utime) +
                        microseconds(usage_when_idle_.ru_stime),
                    usage_when_idle_.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    static long long microseconds(const timeval& time) {
        return static_cast<long long>(time.tv_sec) * 1'000'000 + time.tv_usec;
    }

    bool exposed_ = false;
    bool reported_ = false;
    std::chrono::system_clock::time_point idle_since_;
    rusage usage_when_idle_{};
    QTimer quiet_;
};

} // namespace

class StartupProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

public:
    QObject* create(const QString&, const QString&) override { return new StartupProbe; }
};

#include "startup_probe.moc"
