// Draws the program's pictures into a folder as PNG files: the beach behind the main window, the
// ship shown for ship stations, the program icon, the warning icon, the exit icon, the modem
// icon, the open and closed padlocks of a station's write protection and the search icon.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <cstdio>
#include <functional>

namespace {

// Paints from back to front: sky, sun, sea, waves, sand. The image is never cleared, so the layers
// together must cover each pixel: sky to y 260, sea to 360, sand from the shore curve down. The
// curve dips to about 358 at its lowest, so the sea still reaches behind it; moving either one can
// open an unpainted strip.
QImage Beach() {
    QImage image(640, 487, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(96, 150, 214));
    sky.setColorAt(1, QColor(196, 222, 242));
    p.fillRect(0, 0, 640, 260, sky);
    QRadialGradient sun(520, 80, 60);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(0.5, QColor(255, 240, 180, 200));
    sun.setColorAt(1, QColor(255, 240, 180, 0));
    // The rectangle encloses the whole circle of radius 60 around (520, 80). The last colour stop
    // is fully transparent and continues beyond the radius, so the rectangle's edges do not show.
    p.fillRect(420, 0, 200, 180, sun);
    QLinearGradient sea(0, 260, 0, 360);
    sea.setColorAt(0, QColor(40, 96, 150));
    sea.setColorAt(1, QColor(70, 140, 170));
    p.fillRect(0, 260, 640, 100, sea);
    p.setPen(QPen(QColor(220, 236, 244, 140), 2));
    // Odd rows start at x 40, half the spacing of 80, so the crests are staggered. Arc angles
    // count in sixteenths of a degree; 180 * 16 is the upper half of the ellipse.
    for (int row = 0; row < 5; ++row)
        for (int x = (row % 2) * 40; x < 640; x += 80)
            p.drawArc(x, 272 + row * 18, 36, 8, 0, 180 * 16);
    QPainterPath shore;
    shore.moveTo(0, 352);
    shore.cubicTo(200, 340, 420, 372, 640, 350);
    shore.lineTo(640, 487);
    shore.lineTo(0, 487);
    shore.closeSubpath();
    QLinearGradient sand(0, 350, 0, 487);
    sand.setColorAt(0, QColor(236, 220, 180));
    sand.setColorAt(1, QColor(214, 190, 140));
    p.fillPath(shore, sand);
    p.setPen(QPen(QColor(250, 250, 250, 180), 3));
    // No brush has been set, so this strokes only the outline and leaves the sand's gradient as it
    // is.
    p.drawPath(QPainterPath(shore).translated(0, 0));
    return image;
}

QImage Ship() {
    QImage image(200, 169, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting; the icons below do
    // the same.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF hull{{8, 112}, {192, 112}, {174, 150}, {28, 150}};
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(150, 30, 30));
    p.drawPolygon(hull);
    p.setBrush(QColor(30, 30, 30));
    // The parts stack edge to edge: this strip spans y 104 to 112, where the hull begins, the
    // lower block 70 to 104 and the upper block 50 to 70. Moving one means moving those above it,
    // and the mast that stands at y 50.
    p.drawRect(QRectF(14, 104, 172, 8));
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(96, 70, 64, 34));
    p.drawRect(QRectF(108, 50, 40, 20));
    p.setBrush(QColor(60, 110, 170));
    // Four windows, at x 102, 116, 130 and 144; the last ends at 152, inside the block that ends
    // at 160.
    for (int x = 102; x < 156; x += 14)
        p.drawRect(QRectF(x, 78, 8, 8));
    // The weather mast with its wind vane and cups.
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawLine(QPointF(128, 50), QPointF(128, 12));
    p.drawLine(QPointF(116, 20), QPointF(140, 20));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QPointF(114, 20), 4, 4);
    p.drawEllipse(QPointF(142, 20), 4, 4);
    p.drawLine(QPointF(128, 12), QPointF(128, 6));
    p.setPen(QPen(QColor(40, 90, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(10, 156), QPointF(190, 156));
    return image;
}

QImage Gear() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Puts the origin at the centre, so that each rotation turns about the middle of the icon.
    p.translate(16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 100, 115));
    // Each tooth is the same rectangle, drawn in a system turned 45 degrees further; eight turns
    // make a full circle. A tooth reaches from 7 to 15 units out, and the disc of radius 10.5
    // drawn afterwards hides the inner ends.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-3, -15, 6, 8));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 10.5, 10.5);
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(0, 0), 4, 4);
    return image;
}

QImage Warning() {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF outer{{32, 3}, {62, 58}, {2, 58}};
    // Half the pen's width lies outside the triangle, so the lower corners at x 2 and 62 reach
    // exactly 0 and 64, the picture's edges. Round joins keep it to that; mitred ones would be cut
    // off.
    p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(outer);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(QPolygonF{{29, 20}, {35, 20}, {33.5, 42}, {30.5, 42}});
    p.drawEllipse(QPointF(32, 49), 3.2, 3.2);
    return image;
}

QImage Exit_Door() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 60, 40), 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(4, 3, 14, 26)); // the doorway
    p.setBrush(QColor(170, 120, 70));
    // Shares the left edge of the doorway as its hinge; the free edge at x 12 sits lower, from 7
    // to 31, which makes the door seem to swing towards the viewer.
    p.drawPolygon(QPolygonF{{4, 3}, {12, 7}, {12, 31}, {4, 29}}); // the open door
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 150, 50));
    // The arrow is symmetrical about y 16. It starts at x 16, inside the doorway that ends at 18,
    // so it has to be drawn after it to seem to come out.
    p.drawPolygon(QPolygonF{{16, 13}, {23, 13}, {23, 8}, {31, 16}, {23, 24}, {23, 19}, {16, 19}});
    return image;
}

QImage Modem() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 205, 215));
    p.drawRoundedRect(QRectF(2, 14, 28, 12), 2, 2); // the case
    p.drawLine(QPointF(24, 14), QPointF(27, 4));    // the aerial
    p.setPen(Qt::NoPen);
    for (int lamp = 0; lamp < 4; ++lamp) {
        p.setBrush(lamp == 0 ? QColor(30, 170, 50) : QColor(230, 160, 20));
        // Centres at x 7, 12, 17 and 22, halfway up the case, which spans y 14 to 26.
        p.drawEllipse(QPointF(7 + lamp * 5, 20), 1.6, 1.6);
    }
    return image;
}

// Draws both states from one path, so body and keyhole stay identical and only the shackle and the
// body's colour differ.
QImage Padlock(bool closed) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 120), 3.5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    // Starts at the left end of the ellipse, at (10, 10), and the negative sweep leads clockwise
    // over the top to (22, 10), where the right leg continues.
    shackle.arcTo(QRectF(10, 3, 12, 14), 180, -180);
    shackle.lineTo(22, closed ? 15 : 8);
    // Closed, both legs end at y 15, the top of the body. Open, the right leg ends at 8, and the
    // lift by 4 takes the left foot from 15 to 11, so neither touches the body.
    p.drawPath(closed ? shackle : shackle * QTransform::fromTranslate(0, -4));
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.setBrush(closed ? QColor(215, 160, 30) : QColor(120, 190, 90));
    p.drawRoundedRect(QRectF(6, 15, 20, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    p.drawEllipse(QPointF(16, 21), 2, 2);
    p.drawRect(QRectF(15.2, 21, 1.6, 5));
    return image;
}

QImage Magnifier() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28)); // the handle
    p.setPen(QPen(QColor(60, 60, 70), 2.5));
    p.setBrush(QColor(200, 225, 245, 200));
    // On the diagonal the rim lies at 13 + 9 * 0.707, about 19.4, just short of the handle's start
    // at 20. Drawn last, it overlaps the handle's round end and joins the two.
    p.drawEllipse(QPointF(13, 13), 9, 9); // the lens
    return image;
}

// Pairs a file name without its extension with the function that paints it; std::function lets
// plain functions and the Padlock lambdas share one table.
struct Picture {
    const char* name;
    std::function<QImage()> draw;
};

} // namespace

// Returns 2 for a wrong call, 1 when the folder or a picture cannot be written, otherwise 0. No
// QGuiApplication is created: shapes on a QImage do without one, but drawing text would need it.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        return 1;
    const Picture pictures[] = {
        {"IMAGE_STRAND_480_640", Beach},
        {"IMAGE_SCHIFF", Ship},
        {"IMAGE_KONSTRUKTION", Gear},
        {"IMAGE_ACHTUNG", Warning},
        {"IMAGE_EXIT", Exit_Door},
        {"IMAGE_MODEM", Modem},
        {"IMAGE_SCHLOSS_ZU", [] { return Padlock(true); }},
        {"IMAGE_SCHLOSS_AUF", [] { return Padlock(false); }},
        {"IMAGE_SUCHEN", Magnifier},
    };
    for (const Picture& picture : pictures) {
        const QString path =
            folder + QLatin1Char('/') + QLatin1String(picture.name) + QStringLiteral(".png");
        // The first failure ends the run; pictures saved before it stay in the folder.
        if (!picture.draw().save(path, "PNG")) {
            std::fprintf(stderr, "draw_pictures: %s not written\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
