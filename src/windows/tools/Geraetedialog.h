#pragma once
// A modal window that talks to a device. While it waits for a reply the
// event loop runs on, so Esc, the close box or a close button can come in
// the middle of a transaction; the window would then go away under the code
// that is still waiting. A close asked for meanwhile is kept and carried out
// as soon as the talk is over.

#include <QDialog>
#include <QTimer>

#include "core/base/Vorgang.h"

class Geraetedialog : public QDialog {
public:
    using QDialog::QDialog;

    void reject() override {
        if (beschäftigt_ > 0) {
            schließenWartet_ = true;
            return;
        }
        QDialog::reject();
    }
    // OK and Close end the window the same way once the talk is over.
    void accept() override {
        if (beschäftigt_ > 0) {
            schließenWartet_ = true;
            return;
        }
        QDialog::accept();
    }

protected:
    // Marks the window as talking to the device for its lifetime; the talk
    // is an operation of its own (Vorgang.h).
    class Beschäftigt {
    public:
        explicit Beschäftigt(Geraetedialog& d) : d_(d) { ++d_.beschäftigt_; }
        ~Beschäftigt() {
            if (--d_.beschäftigt_ > 0 || !d_.schließenWartet_) return;
            d_.schließenWartet_ = false;
            QTimer::singleShot(0, &d_, [d = &d_] { d->reject(); });
        }
        Beschäftigt(const Beschäftigt&) = delete;
        Beschäftigt& operator=(const Beschäftigt&) = delete;

    private:
        Geraetedialog& d_;
        Vorgang vorgang_;
    };

    bool beschäftigt() const { return beschäftigt_ > 0; }

private:
    int beschäftigt_ = 0;
    bool schließenWartet_ = false;
};
