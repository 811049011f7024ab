#pragma once
// The file of the CA that signed a broker's certificate, looked at before a
// measurement publishes: a file that is missing, cannot be read or holds no
// certificate would let the measurement run for hours with nothing published.

#include <QString>

// Why the file cannot serve as the CA, in the language in force; empty when
// it is a readable regular file with a certificate in PEM form. A pipe or a
// device is not opened for reading (it could hold the start up for good).
QString ZertifikatsdateiFehler(const QString& pfad);
