#pragma once
// A small shop in São Paulo on either engine, with the tables a sale's
// NFC-e is built from, and sales put straight into the shop's tables as the
// closing leaves them.

#include "fiscal/emissao/montagem_nfce.h"
#include "platform/fake_clock.h"
#include "support/shop_tables_test.h"
#include "tests/fiscal/nfe/qstring_printer.h"

#include <QStringList>
#include <QVariantMap>

namespace kv::fiscal::test {

struct ItemDeTeste {
    int codigo = 0;
    double qtde = 1, valor = 0, desconto = 0;   // desconto: percent
};

struct PagamentoDeTeste {
    QString forma;
    double valor = 0;
    QVariantMap extra = {};
};

class VendaNfceTest : public kv::test::ShopTablesTest {
protected:
    void SetUp() override;

    // A product; extra columns over a plain one with a valid barcode.
    void produto(int codigo, QVariantMap extra = {});
    void forma(const QString& descricao, int forma_nfe_nfce, int evento = 0);
    void confignf(const QVariantMap& valores);

    // A recorded sale: `cupom` with its items and payments; total = the
    // items' net values plus services and surcharge.
    qint64 venda(const std::vector<ItemDeTeste>& itens, const std::vector<PagamentoDeTeste>& pagamentos,
                 QVariantMap cupom = {});

    NfceDaVenda gerar(qint64 numeroVenda, int nfceNumero = 0, const IdentificacaoConsumidor& consumidor = {});

    // The schema's complaints about the document once signed; empty when
    // it would be accepted.
    static QStringList problemas_do_xml(const NFe& documento);

    platform::FakeClock relogio{QDateTime(QDate(2026, 3, 10), QTime(14, 30, 15))};
    ParametrosNfce parametros;

private:
    qint64 proximaVenda_ = 500;
};

}  // namespace kv::fiscal::test
