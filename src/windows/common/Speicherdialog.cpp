/*
 * Builds the save dialogs' name field and grid, and gives subclasses the checks their ok() can
 * call before writing. A click in the file list only fills the name field, while OK and a double
 * click go to the subclass's virtual methods. The lists are not loaded here; that is left to the
 * subclass.
 */
#include "windows/common/Speicherdialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/base/Catalogue.h"
#include "core/base/Dialogs.h"
#include "core/base/Global.h"
#include "windows/common/Controls.h"
#include "windows/common/FileBrowser.h"

namespace {

// Selects the leading "*" of the name field when it gets the focus.
class Sternwahl : public QObject {
public:
    // The filter is a child of the field and is deleted with it, so no one needs to keep a pointer
    // to it.
    explicit Sternwahl(QLineEdit* eingabe) : QObject(eingabe), eingabe_(eingabe) { eingabe->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        // The selection waits for the event loop, since the field's own handling of the focus
        // event or mouse press would otherwise replace it. The text may have changed by then,
        // hence the second test.
        if (ereignis->type() == QEvent::FocusIn && eingabe_->text().startsWith(u'*'))
            QTimer::singleShot(0, eingabe_, [e = eingabe_] {
                if (e->text().startsWith(u'*')) e->setSelection(0, 1);
            });
        return false;
    }

private:
    QLineEdit* eingabe_;
};

}  // namespace

Speicherdialog::Speicherdialog(const QString& name, const QString& titel, const QString& vorgabe, const QString& endung,
                               QWidget* parent)
    : Dateidialog(name, titel, parent) {
    Eingabe = new QLineEdit(vorgabe, this);
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    new Sternwahl(Eingabe);
    QLayoutItem* namenszeile = nullptr;
    if (endung.isEmpty()) {
        // Wrapped as a layout item, so that addItem takes the bare field and the row with the
        // ending alike.
        namenszeile = new QWidgetItem(Eingabe);
    } else {
        Eingabe->setAlignment(Qt::AlignRight);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(Eingabe, 1);
        zeile->addWidget(Beschriftung(endung, QStringLiteral("Label4"), this));
        namenszeile = zeile;
    }
    knöpfeBauen(QStringLiteral("OK"));

    raster_ = new QGridLayout(this);
    raster_->addWidget(Beschriftung(T(Tx::LDatei), QStringLiteral("Label1"), this), 0, 0);
    raster_->addItem(namenszeile, 1, 0);
    raster_->addWidget(liste_->Datei1, 2, 0, 3, 1);
    raster_->addWidget(Beschriftung(T(Tx::LVerzeichnis), QStringLiteral("Label3"), this), 0, 1);
    raster_->addWidget(liste_->Aktu_Verz, 1, 1);
    raster_->addWidget(liste_->Verzeichnis1, 2, 1);
    raster_->addWidget(Beschriftung(T(Tx::LLaufwerkSpeichern), QStringLiteral("Label2"), this), 3, 1);
    raster_->addWidget(liste_->Laufwerk1, 4, 1);
    knöpfeEinordnen(raster_, 5);

    connect(BOK, &QPushButton::clicked, this, [this] { ok(); });
    // Cuts the ending by its length: with ".q12", "probe.q12" gives "probe"; an empty ending cuts
    // nothing.
    connect(liste_, &FileBrowser::dateiGeklickt, this, [this, länge = endung.size()](const QString& datei) {
        Eingabe->setText(datei.left(datei.size() - länge));
    });
    connect(liste_, &FileBrowser::dateiDoppelklick, this, [this] { dateiDoppelklick(); });
}

void Speicherdialog::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // The focus set here also sets off Sternwahl.
    Eingabe->setFocus(Qt::OtherFocusReason);
}

bool Speicherdialog::nameGegeben() const {
    if (!Eingabe->text().isEmpty() && Eingabe->text() != u"*") return true;
    dialogs().meldung(T(Tx::BitteDateinamen), Symbol::Warnung);
    return false;
}

bool Speicherdialog::überschreibenErlaubt(const QString& ziel) {
    if (!QFileInfo::exists(ziel)) return true;
    G.JaNeinText = T(Tx::DateiExistiert);
    G.JaNeinAntwort = dialogs().jaNein(G.JaNeinText, false);
    if (*G.JaNeinAntwort) return true;
    // No closes the whole dialog, so a caller must return at once on false.
    reject();
    return false;
}
