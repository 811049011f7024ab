/*
 * Shows the address of the live view and its number of viewers. liveGeaendert and a language
 * change refresh the label at once, the timer catches viewers coming and going, and auffrischen
 * stops that timer when there is no live view.
 */
#include "windows/common/Webstatus.h"

#include "core/base/Catalogue.h"
#include "core/base/Signale.h"
#include "core/net/Netzausgang.h"

Webstatus::Webstatus(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Webstatus"));
    hide();
    Netzausgang* ausgang = Netzausgang::programm();
    if (!ausgang) return;
    // Viewers come and go: a look every two seconds while it serves.
    uhr_.setInterval(2000);
    connect(&uhr_, &QTimer::timeout, this, &Webstatus::auffrischen);
    connect(ausgang, &Netzausgang::liveGeaendert, this, &Webstatus::auffrischen);
    connect(&signale(), &Signale::spracheGesetzt, this, &Webstatus::auffrischen);
    auffrischen();
}

void Webstatus::auffrischen() {
    const Netzausgang* ausgang = Netzausgang::programm();
    const Liveansicht* live = ausgang ? ausgang->live() : nullptr;
    if (!live) {
        uhr_.stop();
        hide();
        return;
    }
    if (!uhr_.isActive()) uhr_.start();
    const QString host = live->adresse() == u"0.0.0.0" ? QStringLiteral("*") : live->adresse();
    setText(T(Tx::WebStatus).arg(QStringLiteral("http://%1:%2/").arg(host).arg(live->port())).arg(live->clients()));
    show();
}
