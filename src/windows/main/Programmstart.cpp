#include "windows/main/Programmstart.h"

#include <QApplication>
#include <QScreen>

#include "core/base/Dialogs.h"
#include "core/base/Endsignale.h"
#include "windows/main/Haupt.h"
#include "windows/common/WidgetDialogs.h"

Programmstart::Programmstart() : dialoge_(std::make_unique<WidgetDialogs>()) {
    QApplication::setApplicationName(QStringLiteral("Calorvue"));
    dialogsSetzen(dialoge_.get());
    haupt_ = std::make_unique<Haupt>();
    // From the first moment: a logout during the start ends it too.
    signale_ = std::make_unique<Endsignale>();
    QObject::connect(signale_.get(), &Endsignale::angekommen, haupt_.get(), [this] { haupt_->aufSignalEnden(); });
    dialoge_->hauptfensterSetzen(haupt_.get());
    haupt_->laden({});
    // Maximised; the geometry also fills the screen where no window manager
    // would carry out the maximising.
    haupt_->setGeometry(haupt_->screen()->availableGeometry());
    haupt_->showMaximized();
}

Programmstart::~Programmstart() {
    signale_.reset();
    haupt_.reset();
    dialogsSetzen(nullptr);
}
