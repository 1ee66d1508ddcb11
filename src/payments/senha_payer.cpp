#include "payments/senha_payer.h"

#include <QFile>
#include <QSaveFile>

namespace kv::payments {

namespace {

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString SenhaPayer::senha()
{
    const QString naTabela = shared_.scalar(QStringLiteral("select PAYER_Senha from confignf")).toString();
    // The table keeps its value until the file holds it: a failed write
    // loses no password.
    if (!naTabela.isEmpty() && gravar(naTabela)) {
        shared_.exec(QStringLiteral("update confignf set PAYER_Senha=null"));
        return naTabela;
    }
    if (!naTabela.isEmpty())
        return naTabela;
    QFile f(arquivo_);
    if (!f.exists())
        return {};
    // A copy put there by hand is closed to others before it is read.
    f.setPermissions(kSoDono);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool SenhaPayer::gravar(const QString& senha)
{
    QSaveFile f(arquivo_);
    // Closed to others before the first byte is written.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kSoDono))
        return false;
    f.write(senha.toUtf8());
    return f.commit();
}

} // namespace kv::payments
