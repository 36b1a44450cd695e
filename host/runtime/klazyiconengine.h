#ifndef KLAZYICONENGINE_H
#define KLAZYICONENGINE_H

#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <QVector>

// An icon whose pictures of the registered resources are decoded when it is first drawn, at the
// size and in the screen pixels it is drawn at: nothing is rendered before. A picture read from
// a file beforehand is shown at its size or smaller. The Selected mode shows a picture of its
// own when one is given; the other modes show the normal picture as the style shows that mode,
// as an icon of pixmaps does.
class KLazyIconEngine : public QIconEngine
{
public:
    // A resource file, drawn at each size asked for, or a picture already read.
    struct Picture
    {
        QString resource;
        QPixmap pixmap;
        bool isNull() const { return resource.isEmpty() && pixmap.isNull(); }
    };

    KLazyIconEngine(const Picture& normal, const Picture& selected);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // A resource picture scales to any size: the sizes the ribbon and its menus draw at are
    // listed, as callers tell a usable icon by its sizes. Only the modes with a picture of their
    // own have sizes.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    struct Drawn
    {
        QSize size;
        QIcon::Mode mode;
        // The application palette a mode that the style draws was drawn with; 0 for a picture.
        qint64 paletteKey;
        QPixmap pixmap;
    };

    // The mode's own picture, 0 normal or 1 selected; -1 for a mode the style draws.
    int ownPicture(QIcon::Mode mode) const;
    QPixmap drawnPicture(int picture, const QSize& size);

    Picture m_pictures[2];
    QVector<Drawn> m_drawn;
};

#endif // KLAZYICONENGINE_H
