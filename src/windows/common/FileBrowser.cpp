/*
 * Fills the linked drive, folder and file lists of a file dialog. Starting up, choosing a drive
 * and activating a folder all lead to verzeichnisSetzen, which sets pfad_, rebuilds the folder
 * list and ends in dateienFüllen; a new name pattern refills the files alone. The last drive and
 * folder are kept in the global G, while clicks on files only go out as signals.
 */
#include "windows/common/FileBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

#include "core/base/Global.h"

namespace {

// The roots this computer offers: "/", the home folder and mounted media.
QStringList Laufwerke() {
    QStringList liste;
    for (const QFileInfo& d : QDir::drives()) liste << d.absoluteFilePath();
    if (!liste.contains(QDir::homePath())) liste << QDir::homePath();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString wurzel = v.rootPath();
        if (!v.isValid() || !v.isReady() || liste.contains(wurzel)) continue;
        // Of the mounted volumes only those under the usual places for media count: one at
        // /media/stick is listed, one at /boot is not.
        if (wurzel.startsWith(QStringLiteral("/media/")) || wurzel.startsWith(QStringLiteral("/mnt/")) ||
            wurzel.startsWith(QStringLiteral("/run/media/")))
            liste << wurzel;
    }
    return liste;
}

}  // namespace

FileBrowser::FileBrowser(QWidget* eltern) : QObject(eltern) {
    Laufwerk1 = new QComboBox(eltern);
    Laufwerk1->setObjectName(QStringLiteral("Laufwerk1"));
    Verzeichnis1 = new QListWidget(eltern);
    Verzeichnis1->setObjectName(QStringLiteral("Verzeichnis1"));
    Datei1 = new QListWidget(eltern);
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Aktu_Verz = new QLabel(eltern);
    Aktu_Verz->setObjectName(QStringLiteral("Aktu_Verz"));
    Aktu_Verz->setWordWrap(true);
    Aktu_Verz->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The activated signal comes from the user's choice only, so setCurrentIndex in laden does not
    // run laufwerkGewählt, which would replace the remembered folder with the drive's root.
    connect(Laufwerk1, &QComboBox::activated, this, &FileBrowser::laufwerkGewählt);
    connect(Verzeichnis1, &QListWidget::itemActivated, this, &FileBrowser::verzeichnisGewählt);
    connect(Datei1, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { emit dateiGeklickt(e->text()); });
    connect(Datei1, &QListWidget::itemActivated, this, [this](QListWidgetItem* e) {
        // The name is reported as a click first, so a file activated from the keyboard is
        // announced before dateiDoppelklick too.
        emit dateiGeklickt(e->text());
        emit dateiDoppelklick(e->text());
    });
}

void FileBrowser::laden() {
    Laufwerk1->clear();
    Laufwerk1->addItems(Laufwerke());
    const int index = Laufwerk1->findText(G.Laufwerk);
    if (index >= 0) Laufwerk1->setCurrentIndex(index);
    // If the remembered folder is gone, the home folder takes its place and is written back to
    // G.Pfad.
    verzeichnisSetzen(QDir(G.Pfad).exists() ? G.Pfad : QDir::homePath());
}

void FileBrowser::musterSetzen(const QString& muster) {
    muster_ = muster;
    dateienFüllen();
}

void FileBrowser::laufwerkGewählt(int index) {
    const QString laufwerk = Laufwerk1->itemText(index);
    G.Laufwerk = laufwerk;
    verzeichnisSetzen(laufwerk);
}

void FileBrowser::verzeichnisGewählt(QListWidgetItem* eintrag) {
    // The path comes from the item's data, because its text is indented and holds only the
    // folder's name.
    verzeichnisSetzen(eintrag->data(Qt::UserRole).toString());
}

void FileBrowser::verzeichnisSetzen(const QString& pfad) {
    QDir dir(pfad);
    // A folder that no longer exists leaves the lists, pfad_ and G.Pfad as they were.
    if (!dir.exists()) return;
    pfad_ = dir.absolutePath();
    G.Pfad = pfad_;
    Aktu_Verz->setText(pfad_);

    // The folders from the root down to this one, then its subfolders.
    Verzeichnis1->clear();
    QStringList kette;
    // Climbs from the folder to the root, putting each step in front: /home/a gives "/", "/home",
    // "/home/a". These are indented by 0, 2 and 4 spaces, the subfolders after them by 6.
    for (QDir d = dir; ; ) {
        kette.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    const QIcon offen = Verzeichnis1->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon zu = Verzeichnis1->style()->standardIcon(QStyle::SP_DirClosedIcon);
    int tiefe = 0;
    for (const QString& stufe : kette) {
        // The root has no folder name, so its whole path is shown.
        const QString name = tiefe == 0 ? stufe : QDir(stufe).dirName();
        auto* e = new QListWidgetItem(offen, QString(tiefe * 2, u' ') + name, Verzeichnis1);
        e->setData(Qt::UserRole, stufe);
        ++tiefe;
    }
    Verzeichnis1->setCurrentRow(int(kette.size()) - 1);
    // Folders only: QDir lists a link to a device among them too (the
    // simulator's link to its pseudo-terminal, a serial adapter's by-id link).
    for (const QFileInfo& unter : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (!unter.isDir()) continue;
        auto* e = new QListWidgetItem(zu, QString(tiefe * 2, u' ') + unter.fileName(), Verzeichnis1);
        e->setData(Qt::UserRole, unter.filePath());
    }
    dateienFüllen();
}

void FileBrowser::dateienFüllen() {
    Datei1->clear();
    QDir dir(pfad_);
    dir.setNameFilters({muster_});
    // Files only, no links to devices or pipes that happen to match.
    for (const QFileInfo& datei : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (datei.isFile()) Datei1->addItem(datei.fileName());
}

QString FileBrowser::gewählteDatei() const {
    const QListWidgetItem* e = Datei1->currentItem();
    // An item can be current without being selected; only a selected one counts as chosen.
    return e && e->isSelected() ? e->text() : QString();
}

// An absolute name comes back unchanged, since QDir::filePath joins only relative ones to the
// folder.
QString FileBrowser::pfadVon(const QString& name) const { return QDir(pfad_).filePath(name); }
