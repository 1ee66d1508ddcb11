#pragma once
// A shop with its mail settings (`confignf`), its own data (`sistema`) and
// customers, on either engine, and an NFC-e XML file to send.

#include "fiscal/emissao/email_nfce.h"
#include "platform/scripted_alerts.h"

#include "support/shop_tables_test.h"

#include <QDir>
#include <QFile>

namespace kv::fiscal::test {

class LojaComEmail : public kv::test::ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        create_shop_tables({"confignf", "sistema", "cliente"});
        insertRow(db(), "sistema", {{"razao", "PADARIA SAO JOAO LTDA"}, {"fantasia", "Padaria São João"},
                                    {"telefone", "(51) 3333-4444"}});
        insertRow(db(), "confignf", {{"smtp_host", "smtp.exemplo.com.br"}, {"smtp_porta", "587"},
                                     {"smtp_user", "loja@exemplo.com.br"}, {"smtp_senha", "s3nha"},
                                     {"smtp_cc", "contador@exemplo.com"}, {"smtp_ssl", false}, {"smtp_tls", true}});
        QFile xml(QDir(dir().path()).filePath(kChave + ".xml"));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write("<nfeProc><NFe/></nfeProc>");
        nfce = {42, kChave, QStringLiteral("https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=") + kChave + "|2|2|1|AB12",
                xml.fileName()};
    }

    void configurar_servidor(const QString& host, int porta, bool ssl, bool tls)
    {
        db().exec(QStringLiteral("update confignf set smtp_host=?,smtp_porta=?,smtp_ssl=?,smtp_tls=?"),
                  {host, QString::number(porta), ssl, tls});
    }

    static inline const QString kChave = QStringLiteral("43260311222333000181650010000000421123456780");
    DadosEmailNfce nfce;
    platform::ScriptedAlerts alerts;
};

} // namespace kv::fiscal::test
