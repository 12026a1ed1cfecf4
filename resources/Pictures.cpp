#include "Pictures.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace resgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const QColor kDrillGreen(0x00, 0x80, 0x40);  // the green of the program's side bands
const QColor kGold(0xFF, 0xC1, 0x07);
const QColor kGoldDeep(0xE0, 0x8E, 0x00);
const QColor kGoldEdge(0x9A, 0x5B, 0x00);

// DejaVu Sans ships with the program's font package, so the pictures look the same
// wherever they are built.
QFont Font(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

const QString kMinus = QString(QChar(0x2212));  // a real minus sign, as wide as the plus

QImage Canvas(int width, int height, const QColor& background = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG");
    return bytes;
}

// A five-pointed star with one point straight up.
QPainterPath Star(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? inner : outer;
        const double angle = -kPi / 2 + i * kPi / 5;
        const QPointF p = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// A four-pointed twinkle, the kind drawn around something shiny.
QPainterPath Twinkle(QPointF centre, double size)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double r = i % 2 ? size * 0.22 : size;
        const double angle = -kPi / 2 + i * kPi / 4;
        const QPointF p = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void Antialias(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The strip down the left edge of the set-up window. The window shows it 5 px in and
// 3 px down from its corner and is 239 px tall, so the tiles are spaced to sit whole
// inside that view; the pattern runs on below for a taller window.
QImage DrillParamScrNew()
{
    QImage image = Canvas(44, 403);
    QPainter p(&image);
    Antialias(p);

    QLinearGradient band(0, 0, 44, 0);
    band.setColorAt(0.0, QColor(0x0A, 0x5E, 0x1C));
    band.setColorAt(1.0, QColor(0x12, 0x86, 0x2A));
    p.fillRect(image.rect(), band);
    // A light seam where the strip meets the bright green of the window.
    p.fillRect(QRectF(42, 0, 2, 403), QColor(0xC8, 0xFF, 0xC8, 150));

    const QString symbols[] = {"+", "2", kMinus, "7", "=", "5", "+", "9", kMinus, "3"};
    p.setFont(Font(17, true));
    for (int i = 0; i < 10; ++i) {
        const QRectF tile(24 - 13, 22 + 40 * i - 13, 26, 26);
        const bool sign = i % 2 == 0;
        p.setPen(Qt::NoPen);
        p.setBrush(sign ? QColor(255, 255, 255, 235) : QColor(255, 255, 255, 55));
        p.drawRoundedRect(tile, 6, 6);
        p.setPen(sign ? QColor(0x0A, 0x6B, 0x20) : Qt::white);
        p.drawText(tile.translated(0, -0.5), Qt::AlignCenter, symbols[i]);
    }
    return image;
}

// The perfect-score picture beside the results: a shining gold star.
QImage PAwardStarOnScreen()
{
    QImage image = Canvas(128, 122);
    QPainter p(&image);
    Antialias(p);

    const QPointF centre(64, 66);
    QRadialGradient glow(centre + QPointF(-8, -10), 60);
    glow.setColorAt(0.0, QColor(0xFF, 0xF6, 0xB0));
    glow.setColorAt(0.45, kGold);
    glow.setColorAt(1.0, kGoldDeep);
    p.setBrush(glow);
    p.setPen(QPen(kGoldEdge, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Star(centre, 55, 23));

    // A brighter inner outline gives the star a little depth.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Star(centre, 40, 17));

    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(Twinkle({16, 20}, 9));
    p.drawPath(Twinkle({112, 22}, 7));
    p.drawPath(Twinkle({110, 104}, 6));
    p.drawPath(Twinkle({18, 100}, 5));
    return image;
}

// The printed star: a bold black outline that reads well on a black-and-white printer,
// with a light fill that prints as a pale grey.
QImage PAwardStarPrint()
{
    QImage image = Canvas(150, 144);
    QPainter p(&image);
    Antialias(p);

    const QPointF centre(75, 78);
    p.setBrush(QColor(0xFF, 0xE0, 0x82));
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Star(centre, 64, 27));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Star(centre, 47, 20));
    return image;
}

// A pencil in a ring: the picture for a round with mistakes, saying "keep practising".
// In the results window this picture always appears together with the green band along
// the window's left edge, which covers the left 34 px of it; those columns repeat the
// band (and its black right border), so the picture joins it whichever lies on top.
QImage Exclsmall()
{
    QImage image = Canvas(128, 122);
    QPainter p(&image);
    Antialias(p);
    p.fillRect(QRect(0, 0, 33, 122), kDrillGreen);
    p.fillRect(QRect(33, 0, 1, 122), Qt::black);

    const QPointF centre(81, 50);
    p.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 3));
    p.setBrush(QColor(0xE3, 0xF2, 0xFD));
    p.drawEllipse(centre, 38, 38);

    // The pencil, tip down to the left, with the little wave it has just drawn.
    const QPointF tip = centre + QPointF(-12, 15);
    QPainterPath wave;
    wave.moveTo(centre + QPointF(-30, 22));
    wave.cubicTo(centre + QPointF(-25, 12), centre + QPointF(-19, 30), tip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x42, 0x42, 0x42), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);

    p.save();
    p.translate(tip);
    p.rotate(-45);
    const QPen edge(QColor(0x5D, 0x40, 0x37), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(QColor(0xF4, 0x8F, 0xB1));  // eraser
    p.drawRoundedRect(QRectF(39, -6.5, 8, 13), 2.5, 2.5);
    p.setBrush(QColor(0xB0, 0xBE, 0xC5));  // metal band
    p.drawRect(QRectF(34, -6.5, 5, 13));
    p.setBrush(kGold);  // painted wood
    p.drawRect(QRectF(12, -6.5, 22, 13));
    p.setPen(QPen(QColor(0xE0, 0x9A, 0x00), 1));
    p.drawLine(QPointF(13, -2.2), QPointF(33, -2.2));
    p.drawLine(QPointF(13, 2.2), QPointF(33, 2.2));
    QPainterPath cone;
    cone.moveTo(12, -6.5);
    cone.lineTo(0, 0);
    cone.lineTo(12, 6.5);
    cone.closeSubpath();
    p.setPen(edge);
    p.setBrush(QColor(0xF5, 0xD6, 0xA0));  // bare wood
    p.drawPath(cone);
    QPainterPath lead;
    lead.moveTo(4.4, -2.2);
    lead.lineTo(0, 0);
    lead.lineTo(4.4, 2.2);
    lead.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x42, 0x42, 0x42));
    p.drawPath(lead);
    p.restore();

    p.setFont(Font(12, true));
    p.setPen(QColor(0x15, 0x65, 0xC0));
    p.drawText(QRectF(34, 92, 94, 26), Qt::AlignCenter, QStringLiteral("Keep going!"));
    return image;
}

// The maker-name picture at the top of the About window.
QImage KVZCompNamPict()
{
    QImage image = Canvas(392, 58);
    QPainter p(&image);
    Antialias(p);

    const QRectF badge(6, 7, 44, 44);
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, QColor(0x2D, 0xBE, 0x3A));
    fill.setColorAt(1, kDrillGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(badge, 10, 10);
    p.setPen(Qt::white);
    p.setFont(Font(30, true));
    p.drawText(badge.translated(0, -1), Qt::AlignCenter, QStringLiteral("+"));

    p.setPen(QColor(0x00, 0x6B, 0x2E));
    p.setFont(Font(30, true));
    p.drawText(QPointF(60, 32), QStringLiteral("Tovanu"));
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setFont(Font(12, false));
    p.drawText(QPointF(62, 50), QStringLiteral("Arithmetic number-fact drills"));
    return image;
}

// The banner at the top of the printed results sheet. Black, white and one dark green,
// so it holds its contrast when printed in black and white.
QImage PResultsBanner()
{
    QImage image = Canvas(500, 80);
    QPainter p(&image);
    Antialias(p);

    const QRectF frame(2, 2, 496, 76);
    QPainterPath outline;
    outline.addRoundedRect(frame, 10, 10);

    // Bands of plus and minus signs along the top and bottom edges.
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(0, 0, 500, 15), kDrillGreen);
    p.fillRect(QRectF(0, 65, 500, 15), kDrillGreen);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 23; ++i) {  // plus at both ends, the row centred
        const double x = 30 + 20 * i;
        for (double y : {8.5, 72.0}) {
            p.drawLine(QPointF(x - 3.5, y), QPointF(x + 3.5, y));
            if (i % 2 == 0)
                p.drawLine(QPointF(x, y - 3.5), QPointF(x, y + 3.5));
        }
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3));
    p.drawPath(outline);

    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xE0, 0x82));
    p.drawPath(Star({42, 41}, 20, 8.5));
    p.drawPath(Star({458, 41}, 20, 8.5));

    p.setPen(Qt::black);
    p.setFont(Font(32, true));
    p.drawText(QRectF(70, 15, 360, 50), Qt::AlignCenter, QStringLiteral("Tovanu Results"));
    return image;
}

}  // namespace

std::vector<NamedFile> MakePictures()
{
    return {
        {"pAwardStarPrint.pict", Png(PAwardStarPrint())},
        {"pAwardStarOnScreen.pict", Png(PAwardStarOnScreen())},
        {"KVZCompNamPict", Png(KVZCompNamPict())},
        {"DrillParamScrNew.pict", Png(DrillParamScrNew())},
        {"exclsmall.pict", Png(Exclsmall())},
        {"pResultsBanner.pict", Png(PResultsBanner())},
    };
}

}  // namespace resgen
