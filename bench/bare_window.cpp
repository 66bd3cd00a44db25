// The yardstick for start-up: a bare Qt Widgets window of the small pad's
// size and place, which paints one colour. startup_bench starts it beside
// the program in the same run.

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x80, 0x80, 0x80)); }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.right() + 1 - 184, screen.bottom() + 1 - 300, 184, 300);
    window.show();
    return app.exec();
}
