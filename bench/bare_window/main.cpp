// A bare Qt Widgets window: the baseline of the console's start-up. It shows
// one empty window of the console's size, prints "painted NS" (the steady
// clock, in nanoseconds) once the window has been painted, and quits a
// millisecond later, as erp-host --report-painted --close-after 1 does.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class Window : public QWidget {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
                std::printf("painted %lld\n", static_cast<long long>(ns.count()));
                std::fflush(stdout);
                QTimer::singleShot(1, this, &QWidget::close);
            });
        }
        return QWidget::event(e);
    }

  private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.resize(1200, 760);
    w.show();
    return app.exec();
}
