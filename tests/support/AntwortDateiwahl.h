#pragma once
// The save dialog of the tests: answers with the path it is given ("" as
// cancelled) and keeps what it was asked.

#include "windows/common/Dateiwahl.h"

class AntwortDateiwahl : public Dateiwahl {
public:
    explicit AntwortDateiwahl(const QString& antwort) : antwort(antwort) { dateiwahlSetzen(this); }
    ~AntwortDateiwahl() override { dateiwahlSetzen(nullptr); }
    QString speichern(QWidget*, const QString& titel, const QString& vorschlag, const QString& filter) override {
        ++gefragt;
        this->titel = titel;
        this->vorschlag = vorschlag;
        this->filter = filter;
        return antwort;
    }

    QString antwort;
    int gefragt = 0;
    QString titel, vorschlag, filter;
};
