/*
 * Lets a window accept a single measurement file dragged onto it. An event filter on the window
 * answers the drag events and, on a drop, passes the file's path on through the signal abgelegt.
 * Messdatei judges the dragged data alone and nehmbar puts the readiness check before it; drag and
 * drop both ask nehmbar, so the answer is worked out afresh at each event.
 */
#include "windows/common/Dateiablage.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// The window becomes the parent and deletes this filter with itself.
Dateiablage::Dateiablage(QWidget* fenster) : QObject(fenster) {
    fenster->setAcceptDrops(true);
    fenster->installEventFilter(this);
}

QString Dateiablage::Messdatei(const QMimeData* daten) {
    if (!daten || !daten->hasUrls() || daten->urls().size() != 1) return {};
    const QUrl url = daten->urls().first();
    if (!url.isLocalFile()) return {};
    const QFileInfo datei(url.toLocalFile());
    // Only the last suffix counts, in either case: "Ofen.1.Q12" gives "q12". A folder of that name
    // fails isFile.
    const QString endung = datei.suffix().toLower();
    if (!datei.isFile() || (endung != u"q12" && endung != u"q10")) return {};
    return datei.absoluteFilePath();
}

QString Dateiablage::nehmbar(const QMimeData* daten) const {
    // With no bereit_ set, the window counts as ready.
    if (bereit_ && !bereit_()) return {};
    return Messdatei(daten);
}

bool Dateiablage::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // both.
            auto* e = static_cast<QDropEvent*>(ereignis);
            if (nehmbar(e->mimeData()).isEmpty()) {
                e->ignore();
            } else {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(ereignis);
            // Readiness may have changed since the last drag move.
            const QString pfad = nehmbar(e->mimeData());
            if (pfad.isEmpty()) {
                e->ignore();
                return true;
            }
            e->setDropAction(Qt::CopyAction);
            e->accept();
            // After the drop has ended: opening asks questions and converts,
            // and the program the file came from waits for the drop's end.
            QMetaObject::invokeMethod(this, [this, pfad] { emit abgelegt(pfad); }, Qt::QueuedConnection);
            return true;
        }
        default: return QObject::eventFilter(objekt, ereignis);
    }
}
