#pragma once
// The shop's identity: the names, documents and address its fiscal
// documents carry (`sistema`, the regime in `confignf`, its town in
// `cidades`).

#include "data/connection.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace kv::admin {

// Values by field name ("cnpj", "razao", …).
using ShopIdentity = QMap<QString, QString>;

struct IdentityField {
    QString name;    // the option is "--" + name
    QString label;   // how a prompt and a message call it
    bool required;
    int maxLength;
    // An empty text when the value is acceptable, given the fields before it.
    std::function<QString(const QString& value, const ShopIdentity& before)> check;
    // What is stored: upper case, the document's own punctuation.
    std::function<QString(const QString& value, const ShopIdentity& before)> normalise;
};

// In the order they are asked (the state before the registration that
// depends on it).
const QList<IdentityField>& identity_fields();

// The problems of the identity as a whole, one message per field, in the
// fields' order; empty when it can be stored.
QStringList identity_problems(const ShopIdentity& identity);

// The value as stored, or the problem with it.
struct FieldValue {
    QString value;
    QString problem;
};
FieldValue accept_field(const IdentityField& field, const QString& typed, const ShopIdentity& before);

// Writes a valid identity (see identity_problems) into the shop.
void write_shop_identity(data::Connection& shop, const ShopIdentity& identity);

} // namespace kv::admin
