/*
 * Shows the HTML help page that belongs to a window, in the program's language, inside one
 * reusable help window. zeigen() is the way in: it takes the open window or builds one, lets
 * seite() turn the window name into a resource path, and loads that page. A change of page then
 * sets the window title from the document, and the language signal relabels the buttons.
 */
#include "windows/common/Hilfefenster.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/base/Catalogue.h"
#include "core/base/Global.h"
#include "core/base/Signale.h"

namespace {

QString Sprachordner() {
    static const char* const ordner[] = {"de", "en", "fr", "it", "es"};
    // A value outside 0 to 4 must not index the array, so it selects the German folder.
    return QLatin1String(G.Sprache >= 0 && G.Sprache <= 4 ? ordner[G.Sprache] : "de");
}

// Window names that are no file names, and windows whose help is another's page.
QString Seitenname(const QString& fenster) {
    if (fenster == u"Öffnen") return QStringLiteral("Oeffnen");
    if (fenster == u"JaNein" || fenster == u"RahmenZeit") return QStringLiteral("Haupt");
    if (fenster == u"Nummer") return QStringLiteral("Schirm");
    return fenster;
}

}  // namespace

// The path has the ":/" form that QFile can test; callers put "qrc" in front to make a URL of it.
// With G.Sprache 1, "Öffnen" gives ":/help/en/Oeffnen.html", and a name without a page gives that
// language's index.html.
QString Hilfefenster::seite(const QString& fenstername) {
    const QString pfad = QStringLiteral(":/help/%1/%2.html").arg(Sprachordner(), Seitenname(fenstername));
    return QFile::exists(pfad) ? pfad : QStringLiteral(":/help/%1/index.html").arg(Sprachordner());
}

Hilfefenster::Hilfefenster() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Hilfe"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 720);
    Hilfetext = new QTextBrowser(this);
    Hilfetext->setObjectName(QStringLiteral("Hilfetext"));
    Hilfetext->setOpenLinks(true);
    BInhalt = new QPushButton(this);
    BInhalt->setObjectName(QStringLiteral("BInhalt"));
    BZurueck = new QPushButton(this);
    BZurueck->setObjectName(QStringLiteral("BZurueck"));
    BZurueck->setEnabled(false);
    BSchliessen = new QPushButton(this);
    BSchliessen->setObjectName(QStringLiteral("BSchliessen"));
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(BInhalt);
    knöpfe->addWidget(BZurueck);
    knöpfe->addStretch();
    knöpfe->addWidget(BSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Hilfetext, 1);
    spalte->addLayout(knöpfe);
    connect(BInhalt, &QPushButton::clicked, this, [this] { Hilfetext->setSource(QUrl(QStringLiteral("qrc") + seite({}))); });
    connect(BZurueck, &QPushButton::clicked, Hilfetext, &QTextBrowser::backward);
    connect(Hilfetext, &QTextBrowser::backwardAvailable, BZurueck, &QPushButton::setEnabled);
    connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    connect(Hilfetext, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(Hilfetext->documentTitle()); });
    connect(&signale(), &Signale::spracheGesetzt, this, &Hilfefenster::texteSetzen);
    texteSetzen();
}

void Hilfefenster::texteSetzen() {
    BInhalt->setText(T(Tx::BInhalt));
    BZurueck->setText(T(Tx::BZurueckHilfe));
    BSchliessen->setText(T(Tx::BSchliessenHilfe));
}

Hilfefenster* Hilfefenster::zeigen(const QString& fenstername) {
    // WA_DeleteOnClose destroys the window when it is closed; the QPointer then turns null, so the
    // next call builds a new one instead of using a dangling pointer.
    static QPointer<Hilfefenster> offen;
    if (!offen) offen = new Hilfefenster;
    offen->Hilfetext->setSource(QUrl(QStringLiteral("qrc") + seite(fenstername)));
    // Over a modal window the help must be modal too, or it could not be used.
    const Qt::WindowModality modal = QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a changed modality only when the window is shown again, so a visible one is
    // hidden first.
    if (offen->windowModality() != modal) {
        offen->hide();
        offen->setWindowModality(modal);
    }
    offen->show();
    offen->raise();
    offen->activateWindow();
    return offen;
}
