#include "fiscal/nfe/consulta_urls.h"
#include "fiscal/nfe/nfe_error.h"
#include "fiscal/nfe/qr_code.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace kv::fiscal {
namespace {

const QString kKey = QStringLiteral("52060433009911002506550120000007800267301615");
const Csc kCsc{QStringLiteral("000001"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567")};

// Expected hashes computed apart (Python hashlib) from the note's formula.
TEST(QrCode, OnlineHashOverKeyVersionEnvironmentAndCsc)
{
    EXPECT_EQ(qr_code_online(QStringLiteral("https://x.example/qr"), kKey, TipoAmbiente::Homologacao, kCsc),
              QStringLiteral("https://x.example/qr?p=") + kKey +
                  QStringLiteral("|2|2|1|AB50D7093011345BDD342B8061329691D5663F2F"));
}

TEST(QrCode, OfflineCarriesDayValueAndDigestInHex)
{
    const QString qr = qr_code_offline(QStringLiteral("https://x.example/qr"), kKey, TipoAmbiente::Homologacao, 13,
                                     59.9, QStringLiteral("abcdEFGH1234abcdEFGH1234ab8="), kCsc);
    EXPECT_EQ(qr, QStringLiteral("https://x.example/qr?p=") + kKey +
                      QStringLiteral("|2|2|13|59.90|6162636445464748313233346162636445464748313233346162383d|1|"
                                     "99D6311BF970A7DD1483B01D14700758BDA1AB08"));
}

TEST(QrCode, MissingCscIsAnError)
{
    EXPECT_THROW(qr_code_online(QStringLiteral("https://x"), kKey, TipoAmbiente::Producao, Csc{}), NfeError);
    EXPECT_THROW(qr_code_online(QStringLiteral("https://x"), kKey, TipoAmbiente::Producao,
                              Csc{QStringLiteral("abc"), QStringLiteral("token")}),
                 NfeError);
}

TEST(ConsultaUrls, EveryStateHasBothEnvironmentsInTheSchemaLimits)
{
    const QRegularExpression web(QStringLiteral("^https?://\\S+$"));
    const char* states[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (const char* uf : states) {
        const QString sigla = QString::fromLatin1(uf);
        EXPECT_EQ(uf_sigla(uf_codigo(sigla)), sigla);
        for (TipoAmbiente ambiente : {TipoAmbiente::Producao, TipoAmbiente::Homologacao}) {
            const ConsultaUrls urls = consulta_urls(sigla, ambiente);
            EXPECT_TRUE(web.match(urls.qr_code).hasMatch()) << uf;
            EXPECT_GE(urls.urlChave.size(), 21) << uf;
            EXPECT_LE(urls.urlChave.size(), 85) << uf;
        }
    }
    EXPECT_NE(consulta_urls(QStringLiteral("sp"), TipoAmbiente::Producao).qr_code,
              consulta_urls(QStringLiteral("SP"), TipoAmbiente::Homologacao).qr_code);
    EXPECT_THROW(consulta_urls(QStringLiteral("EX"), TipoAmbiente::Producao), NfeError);
}

}  // namespace
}  // namespace kv::fiscal
