// A skinned window on a real desktop for the drag tests to move with the
// pointer, and a look at the X screen to see where it stands.
//   drag_probe window   shows the message box's shaped window, painted in one
//                       flat colour and dragged by its background as the
//                       program's windows are; prints "shown" once it is
//                       painted and "click" for each release it hears
//   drag_probe locate   prints where that colour lies on the X screen of
//                       $DISPLAY as "left top width height", or "none"; a
//                       Wayland compositor nested in that display shows its
//                       windows there too

#include "foundation/window_outlines.h"
#include "foundation/window_shape.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// Nothing else on the test desktops has this colour.
const QColor Marker(255, 0, 255);

class ProbeWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Marker);
        if (!shown_) {
            shown_ = true;
            std::printf("shown\n");
            std::fflush(stdout);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        std::printf("click\n");
        std::fflush(stdout);
    }

private:
    bool shown_ = false;
};

int ShowWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    ProbeWindow window;
    window.setObjectName(QStringLiteral("MsgForm"));
    const WindowShape::Member* member = WindowShape::Find("MsgForm");
    window.resize(member->pictureWidth, member->pictureHeight);
    WindowShape::ApplyWindowShape(window);
    WindowShape::EnableBackgroundDrag(window);
    window.show();
    return app.exec();
}

int Locate(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((row[x] & 0xffffff) == (Marker.rgb() & 0xffffff))
                found |= QRect(x, y, 1, 1);
        }
    }
    if (found.isEmpty())
        std::printf("none\n");
    else
        std::printf("%d %d %d %d\n", found.left(), found.top(), found.width(), found.height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "window") == 0)
        return ShowWindow(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "locate") == 0)
        return Locate(argc, argv);
    std::fprintf(stderr, "usage: drag_probe window | locate\n");
    return 2;
}
