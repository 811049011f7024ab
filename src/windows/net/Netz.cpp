/*
 * Builds the network dialog: three switches, each with a frame of fields, for MQTT, Sparkplug B
 * and the browser view. The constructor lays out the widgets, loads the stored settings and the
 * two secrets into them, and then connects the signals. The switches drive freigeben, which
 * decides what can be edited, and a change of language runs texteSetzen again. OK goes through
 * übernehmen, which collects the fields, has them checked, writes the secrets and then the
 * settings, and applies the browser view. Each failure along that path ends in melden, and the
 * dialog stays open.
 */
#include "windows/net/Netz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Signale.h"
#include "core/net/Geheimdatei.h"
#include "core/net/Netzausgang.h"
#include "core/net/Netzeinstellungen.h"
#include "core/net/Zertifikatsdatei.h"
#include "windows/common/Controls.h"

namespace {

// The minimum width is that of a long sample address in the field's own font, so a typical broker
// address fits without scrolling. The fields of all three frames come from here and so share one
// minimum width.
QLineEdit* Feld(const char* name, QWidget* eltern) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QLatin1String(name));
    f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("mqtts://broker.plant.example:8883/works/hall")));
    return f;
}

// The catalogue's message for what is wrong with the address or station.
QString Fehlertext(const MqttFehler& f) {
    // Messages that quote the offending piece take it from f.teil; the others have no placeholder
    // to fill. There is no default branch, so a compiler that checks enum switches can report a
    // kind added later. Keiner yields an empty string.
    switch (f.art) {
        case MqttFehlerart::Leer: return T(Tx::NetzAdresseLeer);
        case MqttFehlerart::Schema: return T(Tx::NetzSchema).arg(f.teil);
        case MqttFehlerart::KeinHost: return T(Tx::NetzKeinHost).arg(f.teil);
        case MqttFehlerart::Passwort: return T(Tx::NetzPasswortInAdresse);
        case MqttFehlerart::Anhang: return T(Tx::NetzAnhang).arg(f.teil);
        case MqttFehlerart::Port: return T(Tx::NetzPort).arg(f.teil);
        case MqttFehlerart::Dollar: return T(Tx::NetzDollar);
        case MqttFehlerart::LeereEbene: return T(Tx::NetzLeereEbene);
        case MqttFehlerart::Platzhalter: return T(Tx::NetzPlatzhalter).arg(f.teil);
        case MqttFehlerart::Steuerzeichen: return T(Tx::NetzSteuerzeichen);
        case MqttFehlerart::Schrägstrich: return T(Tx::NetzSchraegstrich).arg(f.teil);
        case MqttFehlerart::Präfix: return T(Tx::NetzPraefix);
        case MqttFehlerart::Keiner: break;
    }
    return {};
}

}  // namespace

// The order matters here: widgets first, then the stored values, then the connections. texteSetzen
// and freigeben come last because they touch widgets of all three frames.
Netz::Netz(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Netz"));
    setModal(true);
    CMqtt = new QCheckBox(this);
    CMqtt->setObjectName(QStringLiteral("CMqtt"));
    FMqtt = new QGroupBox(this);
    FMqtt->setObjectName(QStringLiteral("FMqtt"));
    TBroker = Feld("TBroker", FMqtt);
    TStation = Feld("TStation", FMqtt);
    TCa = Feld("TCa", FMqtt);
    TPasswort = Feld("TPasswort", FMqtt);
    TPasswort->setEchoMode(QLineEdit::Password);
    KQos = new QComboBox(FMqtt);
    KQos->setObjectName(QStringLiteral("KQos"));
    // Two empty entries are made now because texteSetzen only renames entries 0 and 1; setItemText
    // adds none. The index is also the QoS level.
    KQos->addItems({QString(), QString()});
    LBroker = Beschriftung(QString(), QStringLiteral("LBroker"), FMqtt);
    LBrokerBeispiel = Beschriftung(QString(), QStringLiteral("LBrokerBeispiel"), FMqtt);
    LStation = Beschriftung(QString(), QStringLiteral("LStation"), FMqtt);
    LQos = Beschriftung(QString(), QStringLiteral("LQos"), FMqtt);
    LCa = Beschriftung(QString(), QStringLiteral("LCa"), FMqtt);
    LPasswort = Beschriftung(QString(), QStringLiteral("LPasswort"), FMqtt);
    LPasswortHinweis = Beschriftung(QString(), QStringLiteral("LPasswortHinweis"), FMqtt);
    // This hint belongs to the dialog and not to a frame, so it isn't greyed when a switch is off.
    LNetzHinweis = Beschriftung(QString(), QStringLiteral("LNetzHinweis"), this);
    LNetzHinweis->setWordWrap(true);
    // The Sparkplug B edge node: a frame of its own under the broker's; the
    // CA file and password above serve it too.
    CSparkplug = new QCheckBox(this);
    CSparkplug->setObjectName(QStringLiteral("CSparkplug"));
    FSparkplug = new QGroupBox(this);
    FSparkplug->setObjectName(QStringLiteral("FSparkplug"));
    TSparkplug = Feld("TSparkplug", FSparkplug);
    TGruppe = Feld("TGruppe", FSparkplug);
    TKnoten = Feld("TKnoten", FSparkplug);
    TPrimaer = Feld("TPrimaer", FSparkplug);
    LSparkplug = Beschriftung(QString(), QStringLiteral("LSparkplug"), FSparkplug);
    LSparkplugBeispiel = Beschriftung(QString(), QStringLiteral("LSparkplugBeispiel"), FSparkplug);
    LGruppe = Beschriftung(QString(), QStringLiteral("LGruppe"), FSparkplug);
    LKnoten = Beschriftung(QString(), QStringLiteral("LKnoten"), FSparkplug);
    LPrimaer = Beschriftung(QString(), QStringLiteral("LPrimaer"), FSparkplug);
    LSparkplugHinweis = Beschriftung(QString(), QStringLiteral("LSparkplugHinweis"), FSparkplug);
    LSparkplugHinweis->setWordWrap(true);
    auto* spRaster = new QGridLayout(FSparkplug);
    spRaster->addWidget(LSparkplug, 0, 0);
    spRaster->addWidget(TSparkplug, 0, 1);
    spRaster->addWidget(LSparkplugBeispiel, 1, 1);
    spRaster->addWidget(LGruppe, 2, 0);
    spRaster->addWidget(TGruppe, 2, 1);
    spRaster->addWidget(LKnoten, 3, 0);
    spRaster->addWidget(TKnoten, 3, 1);
    spRaster->addWidget(LPrimaer, 4, 0);
    spRaster->addWidget(TPrimaer, 4, 1);
    spRaster->addWidget(LSparkplugHinweis, 5, 0, 1, 2);
    // A buddy gets the focus when the label's mnemonic is pressed. The first element spells out
    // the pair type so that the braces after it can be converted to it.
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LSparkplug, TSparkplug}, {LGruppe, TGruppe}, {LKnoten, TKnoten},
                        {LPrimaer, TPrimaer}})
        l->setBuddy(f);
    // The browser view: a frame of its own under the broker's.
    CWeb = new QCheckBox(this);
    CWeb->setObjectName(QStringLiteral("CWeb"));
    FWeb = new QGroupBox(this);
    FWeb->setObjectName(QStringLiteral("FWeb"));
    TWeb = Feld("TWeb", FWeb);
    TToken = Feld("TToken", FWeb);
    TToken->setEchoMode(QLineEdit::Password);
    LWebAdresse = Beschriftung(QString(), QStringLiteral("LWebAdresse"), FWeb);
    LWebBeispiel = Beschriftung(QString(), QStringLiteral("LWebBeispiel"), FWeb);
    LToken = Beschriftung(QString(), QStringLiteral("LToken"), FWeb);
    LTokenHinweis = Beschriftung(QString(), QStringLiteral("LTokenHinweis"), FWeb);
    LWebAdresse->setBuddy(TWeb);
    LToken->setBuddy(TToken);
    auto* webRaster = new QGridLayout(FWeb);
    webRaster->addWidget(LWebAdresse, 0, 0);
    webRaster->addWidget(TWeb, 0, 1);
    webRaster->addWidget(LWebBeispiel, 1, 1);
    webRaster->addWidget(LToken, 2, 0);
    webRaster->addWidget(TToken, 2, 1);
    webRaster->addWidget(LTokenHinweis, 3, 1);
    // The hints are disabled one by one just to look grey. Qt keeps a child that was disabled
    // explicitly disabled when its parent is enabled again, so freigeben can switch the frames
    // without waking them.
    for (QLabel* l : {LBrokerBeispiel, LPasswortHinweis, LWebBeispiel, LTokenHinweis, LSparkplugBeispiel, LSparkplugHinweis})
        l->setEnabled(false);
    for (auto [l, f] : {std::pair<QLabel*, QWidget*>{LBroker, TBroker}, {LStation, TStation}, {LQos, KQos}, {LCa, TCa},
                        {LPasswort, TPasswort}})
        l->setBuddy(f);

    // Rows 4 to 6, the CA file and the password, stay usable when only Sparkplug is on; see
    // freigeben.
    auto* raster = new QGridLayout(FMqtt);
    raster->addWidget(LBroker, 0, 0);
    raster->addWidget(TBroker, 0, 1);
    raster->addWidget(LBrokerBeispiel, 1, 1);
    raster->addWidget(LStation, 2, 0);
    raster->addWidget(TStation, 2, 1);
    raster->addWidget(LQos, 3, 0);
    raster->addWidget(KQos, 3, 1, Qt::AlignLeft);
    raster->addWidget(LCa, 4, 0);
    raster->addWidget(TCa, 4, 1);
    raster->addWidget(LPasswort, 5, 0);
    raster->addWidget(TPasswort, 5, 1);
    raster->addWidget(LPasswortHinweis, 6, 1);

    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    // Enter in a field presses OK.
    BOK->setDefault(true);
    BAbbrechen = new QPushButton(this);
    BAbbrechen->setObjectName(QStringLiteral("BAbbrechen"));
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addStretch();
    knöpfe->addWidget(BOK);
    knöpfe->addWidget(BAbbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(CMqtt);
    spalte->addWidget(FMqtt);
    spalte->addWidget(CSparkplug);
    spalte->addWidget(FSparkplug);
    spalte->addWidget(CWeb);
    spalte->addWidget(FWeb);
    spalte->addWidget(LNetzHinweis);
    spalte->addLayout(knöpfe);
    // The dialog follows its layout's size hint, so it grows or shrinks by itself when a new
    // language changes the length of the texts.
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    // Every value is loaded, including those of a part that is switched off, so its fields show
    // what was entered before.
    const Netzeinstellungen e = NetzeinstellungenLesen();
    CMqtt->setChecked(e.mqtt);
    TBroker->setText(e.url);
    TStation->setText(e.station);
    TCa->setText(e.ca);
    KQos->setCurrentIndex(e.qos);
    QString passwort, fehler;
    // The secrets are not part of Netzeinstellungen but lie in files of their own. The file's
    // existence is tested first, so having no password yet is no error and simply leaves the box
    // empty.
    if (QFile::exists(MqttPasswortdatei()) && GeheimdateiLesen(MqttPasswortdatei(), passwort, fehler))
        TPasswort->setText(passwort);
    CSparkplug->setChecked(e.sparkplug);
    TSparkplug->setText(e.sparkplugUrl);
    TGruppe->setText(e.gruppe);
    TKnoten->setText(e.knoten);
    TPrimaer->setText(e.primärHost);
    CWeb->setChecked(e.web);
    TWeb->setText(e.webAdresse);
    QString token;
    if (QFile::exists(WebTokendatei()) && GeheimdateiLesen(WebTokendatei(), token, fehler)) TToken->setText(token);
    // The switches are connected after their stored states were set, so loading doesn't run
    // freigeben several times; the one call at the end covers all three.
    connect(CWeb, &QCheckBox::toggled, this, &Netz::freigeben);

    connect(CMqtt, &QCheckBox::toggled, this, &Netz::freigeben);
    connect(CSparkplug, &QCheckBox::toggled, this, &Netz::freigeben);
    // The dialog closes only when übernehmen succeeds. Otherwise it stays open with the entries as
    // typed, so the user can correct them.
    connect(BOK, &QPushButton::clicked, this, [this] {
        if (übernehmen()) accept();
    });
    connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(&signale(), &Signale::spracheGesetzt, this, &Netz::texteSetzen);
    texteSetzen();
    freigeben();
}

// Runs once at construction and again at each change of language. It sets labels, titles and
// placeholders but leaves what the user typed alone, so it may run while the dialog is in use.
void Netz::texteSetzen() {
    setWindowTitle(T(Tx::NetzTitel));
    CMqtt->setText(T(Tx::CMqtt));
    FMqtt->setTitle(T(Tx::FMqtt));
    LBroker->setText(T(Tx::LBroker));
    LBrokerBeispiel->setText(T(Tx::LBrokerBeispiel));
    LStation->setText(T(Tx::LStation));
    // The default station appears as a placeholder only. The box itself stays empty, and
    // übernehmen then passes on an empty station and not this name.
    TStation->setPlaceholderText(T(Tx::LStationLeer).arg(MqttStandardstation()));
    LQos->setText(T(Tx::LQos));
    KQos->setItemText(0, T(Tx::Qos0));
    KQos->setItemText(1, T(Tx::Qos1));
    LCa->setText(T(Tx::LCa));
    TCa->setPlaceholderText(T(Tx::LCaLeer));
    LPasswort->setText(T(Tx::LPasswort));
    LPasswortHinweis->setText(T(Tx::LPasswortHinweis));
    LNetzHinweis->setText(T(Tx::LNetzHinweis));
    CSparkplug->setText(T(Tx::CSparkplug));
    FSparkplug->setTitle(T(Tx::FSparkplug));
    LSparkplug->setText(T(Tx::LBroker));
    LSparkplugBeispiel->setText(T(Tx::LSparkplugBeispiel));
    LGruppe->setText(T(Tx::LGruppe));
    LKnoten->setText(T(Tx::LKnoten));
    TKnoten->setPlaceholderText(T(Tx::LKnotenLeer));
    LPrimaer->setText(T(Tx::LPrimaer));
    TPrimaer->setPlaceholderText(T(Tx::LPrimaerLeer));
    LSparkplugHinweis->setText(T(Tx::LSparkplugHinweis));
    CWeb->setText(T(Tx::CWeb));
    FWeb->setTitle(T(Tx::FWeb));
    LWebAdresse->setText(T(Tx::LWebAdresse));
    LWebBeispiel->setText(T(Tx::LWebBeispiel));
    LToken->setText(T(Tx::LToken));
    LTokenHinweis->setText(T(Tx::LTokenHinweis));
    BAbbrechen->setText(T(Tx::BAbbrechen));
    // The fields of all three frames start at one x: each label column is as
    // wide as the widest label of any frame in this language.
    int breite = 0;
    // This must follow the setText calls above, since sizeHint measures the current text. With
    // labels 60, 95 and 80 pixels wide, every frame gets a first column of at least 95. The hint
    // labels are left out because they don't stand in the label column alone.
    for (const QLabel* l : {LBroker, LStation, LQos, LCa, LPasswort, LSparkplug, LGruppe, LKnoten, LPrimaer, LWebAdresse, LToken})
        breite = std::max(breite, l->sizeHint().width());
    // The new minimum replaces the old one, so the columns can become narrower again after a
    // change to a language with shorter labels.
    for (const QGroupBox* f : {FMqtt, FSparkplug, FWeb})
        if (auto* raster = qobject_cast<QGridLayout*>(f->layout())) raster->setColumnMinimumWidth(0, breite);
}

// Sets the enabled state afresh from the three switches, with no memory of the state before, so it
// can be called at any time and in any order.
void Netz::freigeben() {
    // The CA file and password serve both ways of publishing.
    FMqtt->setEnabled(CMqtt->isChecked() || CSparkplug->isChecked());
    // With only Sparkplug on, the frame above is enabled for the CA file and password, so the
    // broker, station and QoS widgets have to be switched off one by one. The example label is in
    // the list but stays disabled in either case, to keep its grey look.
    for (QWidget* w : std::initializer_list<QWidget*>{LBroker, TBroker, LBrokerBeispiel, LStation, TStation, LQos, KQos})
        w->setEnabled(CMqtt->isChecked() && (w != LBrokerBeispiel));
    FSparkplug->setEnabled(CSparkplug->isChecked());
    FWeb->setEnabled(CWeb->isChecked());
}

// The result is false in every case, so that a caller can report, move the focus to the field at
// fault and leave with a single return statement.
bool Netz::melden(const QString& text, QWidget* feld) {
    dialogs().meldung(text, Symbol::Warnung);
    feld->setFocus(Qt::OtherFocusReason);
    return false;
}

// Writes a secret file, or removes it when the box was emptied.
bool Netz::geheimnisSpeichern(const QString& pfad, const QString& wert, Tx meldung, QLineEdit* feld) {
    QString fehler;
    // An empty box means that no secret is wanted. It counts as success even if there was no file
    // to remove.
    if (wert.isEmpty()) {
        QFile::remove(pfad);
        return true;
    }
    // On failure the reason from the file routine fills the placeholder of the given message, and
    // the focus goes to the box the secret came from.
    if (GeheimdateiSchreiben(pfad, wert, fehler)) return true;
    return melden(T(meldung).arg(fehler), feld);
}

// Nothing is written until the check has passed. After that come the password, the token, the
// settings and the browser view, in this order, and the first failure ends the run with false.
bool Netz::übernehmen() {
    Netzeinstellungen e;
    e.mqtt = CMqtt->isChecked();
    // Spaces around an address or name, as pasting often leaves them, are cut off before the
    // check, so the stored value is the one that was checked.
    e.url = TBroker->text().trimmed();
    e.station = TStation->text().trimmed();
    e.ca = TCa->text().trimmed();
    // Entry 0 gives QoS 0 and anything else QoS 1, so the stored level is one of the two the box
    // can show.
    e.qos = KQos->currentIndex() == 0 ? 0 : 1;
    e.sparkplug = CSparkplug->isChecked();
    e.sparkplugUrl = TSparkplug->text().trimmed();
    e.gruppe = TGruppe->text().trimmed();
    e.knoten = TKnoten->text().trimmed();
    e.primärHost = TPrimaer->text().trimmed();
    e.web = CWeb->isChecked();
    e.webAdresse = TWeb->text().trimmed();
    // The password is taken exactly as typed, because a space at either end may belong to it. The
    // token below is treated the same way.
    const QString passwort = TPasswort->text();
    // What is switched off is kept as it is for another time.
    MqttFehler f;
    // The check learns only whether there is a password, not what it is. Each result other than
    // Gut is tied to the field it concerns, and f carries the details for the message.
    switch (NetzeinstellungenPrüfen(e, !passwort.isEmpty(), f)) {
        case NetzPrüfung::Gut: break;
        case NetzPrüfung::Adresse: return melden(Fehlertext(f), TBroker);
        case NetzPrüfung::Station: return melden(Fehlertext(f), TStation);
        case NetzPrüfung::PasswortOhneBenutzer: return melden(T(Tx::NetzPasswortOhneBenutzer), TBroker);
        case NetzPrüfung::CaOhneTls: return melden(T(Tx::NetzCaOhneTls), TCa);
        case NetzPrüfung::CaFehlt: return melden(ZertifikatsdateiFehler(f.teil), TCa);
        case NetzPrüfung::WebAdresse: return melden(T(Tx::NetzWebAdresse).arg(f.teil), TWeb);
        case NetzPrüfung::SparkplugAdresse: return melden(Fehlertext(f), TSparkplug);
        case NetzPrüfung::GruppeFehlt: return melden(T(Tx::NetzGruppeFehlt), TGruppe);
        case NetzPrüfung::Gruppe: return melden(T(Tx::NetzKennung).arg(f.teil), TGruppe);
        case NetzPrüfung::Knoten: return melden(T(Tx::NetzKennung).arg(f.teil), TKnoten);
        case NetzPrüfung::PrimärHost: return melden(T(Tx::NetzKennung).arg(f.teil), TPrimaer);
    }
    // The secrets go first: if one can't be written, the function leaves before the settings are
    // stored, and the dialog stays open at that field.
    if (!geheimnisSpeichern(MqttPasswortdatei(), passwort, Tx::NetzPasswortFehler, TPasswort)) return false;
    if (!geheimnisSpeichern(WebTokendatei(), TToken->text(), Tx::NetzTokenFehler, TToken)) return false;
    NetzeinstellungenSchreiben(e);
    // The browser view follows at once; a port another program holds is said.
    if (Netzausgang* netz = Netzausgang::programm()) {
        QString fehler;
        if (!netz->liveAnwenden(fehler)) return melden(T(Tx::NetzWebFehler).arg(fehler), TWeb);
    }
    return true;
}
