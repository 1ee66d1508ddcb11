#include "fiscal/nfe/access_key.h"

#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/xml_text.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace kv::fiscal {
namespace {

const QRegularExpression& key_pattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{6}[0-9A-Z]{12}[0-9]{26}$"));
    return re;
}

const QRegularExpression& cnpj_pattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    return re;
}

QString zeros(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

void require(bool ok, const QString& what)
{
    if (!ok)
        throw NfeError(QStringLiteral("Chave de acesso: %1").arg(what));
}

bool refused_cnf(const QString& cNF, int nNF)
{
    if (cNF.toInt() == nNF)
        return true;
    if (cNF.count(cNF.front()) == cNF.size())
        return true;
    static const QString rising = QStringLiteral("0123456789");
    static const QString falling = QStringLiteral("9876543210");
    return rising.contains(cNF) || falling.contains(cNF);
}

}  // namespace

int access_key_check_digit(QStringView first43)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = first43.size() - 1; i >= 0; --i) {
        sum += (first43[i].unicode() - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

QString access_key(const AccessKeyParts& p)
{
    require(p.cUF >= 11 && p.cUF <= 53, QStringLiteral("código da UF inválido"));
    require(p.emissao.isValid(), QStringLiteral("data de emissão inválida"));
    require(cnpj_pattern().match(p.cnpj).hasMatch(), QStringLiteral("CNPJ do emitente inválido"));
    require(p.mod == 55 || p.mod == 65, QStringLiteral("modelo inválido"));
    require(p.serie >= 0 && p.serie <= 999, QStringLiteral("série inválida"));
    require(p.nNF >= 1 && p.nNF <= 999999999, QStringLiteral("número inválido"));
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    require(eightDigits.match(p.cNF).hasMatch(), QStringLiteral("código numérico (cNF) inválido"));
    const QString body = zeros(p.cUF, 2) + p.emissao.toString(QStringLiteral("yyMM")) + p.cnpj + zeros(p.mod, 2) +
                         zeros(p.serie, 3) + zeros(p.nNF, 9) + QString::number(static_cast<int>(p.tpEmis)) + p.cNF;
    return body + QString::number(access_key_check_digit(body));
}

QString access_key(const NFe& doc)
{
    const Ide& ide = doc.ide;
    return access_key(AccessKeyParts{ide.cUF, ide.dhEmi.date(), registration_number(doc.emitente.CNPJ), ide.mod, ide.serie, ide.nNF,
                                    ide.tpEmis, ide.cNF});
}

bool is_valid_access_key(QStringView key)
{
    return key_pattern().match(key).hasMatch() &&
           access_key_check_digit(key.first(43)) == key.back().unicode() - '0';
}

std::optional<AccessKeyParts> parse_access_key(QStringView key)
{
    if (!is_valid_access_key(key))
        return std::nullopt;
    const int tpEmis = key.mid(34, 1).toInt();
    if (tpEmis != static_cast<int>(TipoEmissao::Normal) && tpEmis != static_cast<int>(TipoEmissao::ContingenciaOffline))
        return std::nullopt;
    const QDate emissao(2000 + key.mid(2, 2).toInt(), key.mid(4, 2).toInt(), 1);
    if (!emissao.isValid())
        return std::nullopt;
    return AccessKeyParts{key.mid(0, 2).toInt(), emissao, key.mid(6, 14).toString(), key.mid(20, 2).toInt(),
                          key.mid(22, 3).toInt(), key.mid(25, 9).toInt(), static_cast<TipoEmissao>(tpEmis),
                          key.mid(35, 8).toString()};
}

QString random_cnf(int nNF)
{
    QString cNF;
    do {
        cNF = zeros(QRandomGenerator::system()->bounded(100000000), 8);
    } while (refused_cnf(cNF, nNF));
    return cNF;
}

QString event_id(int tpEvento, const QString& key, int nSeqEvento)
{
    return QStringLiteral("ID") + zeros(tpEvento, 6) + key + zeros(nSeqEvento, 2);
}

QString inutilizacao_id(int cUF, int ano, const QString& cnpj, int mod, int serie, int nNFIni, int nNFFin)
{
    return QStringLiteral("ID") + zeros(cUF, 2) + zeros(ano % 100, 2) + cnpj + zeros(mod, 2) + zeros(serie, 3) +
           zeros(nNFIni, 9) + zeros(nNFFin, 9);
}

}  // namespace kv::fiscal
