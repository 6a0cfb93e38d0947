#pragma once
// A JSON document as the bytes of a file that reads back the same. Qt's reader drops a
// byte-order mark (U+FEFF) that starts a text or a name, so every mark is written as
// the escape "\ufeff", which Qt reads back as the character.

#include <QByteArray>
#include <QJsonDocument>

QByteArray JsonBytes(const QJsonDocument& document,
                     QJsonDocument::JsonFormat format = QJsonDocument::Indented);
