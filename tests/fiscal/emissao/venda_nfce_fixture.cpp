#include "venda_nfce_fixture.h"

#include "fiscal/nfe/nfce_signing.h"
#include "tests/fiscal/nfe/nfe_fixture.h"
#include "tests/fiscal/nfe/sample_nfce.h"
#include "tests/fiscal/nfe/test_certificates.h"

namespace kv::fiscal::test {

void VendaNfceTest::SetUp()
{
    ShopTablesTest::SetUp();
    create_shop_tables({"sistema", "confignf", "cidades", "cupom", "cupom1", "cupom2", "cupom3", "cupom4", "cupom9",
                        "cupom10", "cupom12", "cupom13", "produtos", "prod9", "cf", "anp", "cliente", "formas", "funcion",
                        "nfce"});
    insertRow(db(), "sistema", {{"codigo", 1}, {"razao", kShopName}, {"fantasia", "BOA VISTA"}, {"cnpj", "11.222.333/0001-81"},
                                {"ie", "111.222.333.444"}, {"endereco", "RUA DAS FLORES"}, {"nro", "100"},
                                {"bairro", "CENTRO"}, {"cidade", "Sao Paulo"}, {"uf", "SP"}, {"cep", "01001-000"},
                                {"telefone", "(11) 3333-4444"}, {"numero_nfce", 41}});
    insertRow(db(), "cidades", {{"id", "3550308"}, {"codigouf", "35"}, {"uf", "SP"}, {"cidade", "SAO PAULO"}});
    insertRow(db(), "confignf", {{"crt", 0}, {"NFCE_sem_ST_Cfop", "102"}, {"NFCE_sem_ST_Cst", "102"},
                                 {"NFCE_ST_Cfop", "405"}, {"NFCE_ST_Cst", "500"}, {"tributos_nacionais", 10.0},
                                 {"NFCe_Servicos_forma", 0}, {"NFCe_Despesas_forma", 0},
                                 {"NFCe_NCM_Servicos", "00000000"}, {"NFCe_NCM_Despesas", "00000000"}});
    insertRow(db(), "cliente", {{"codigo", 1}, {"nome", "CONSUMIDOR"}});
    insertRow(db(), "cliente", {{"codigo", 25}, {"nome", "JOAO DA SILVA"}, {"cep", "01310-100"}});
    forma("DINHEIRO", 0);
    forma("CARTAO CREDITO", 2);
    forma("PIX", 11, 7);
    parametros.versao = QStringLiteral("1.2.3.4");
    parametros.infRespTec = InfRespTec{QStringLiteral("11222333000181"), QStringLiteral("SUPORTE VORIDU"),
                                       QStringLiteral("suporte@voridu.com.br"), QStringLiteral("1133334444"), {}, {}};
}

void VendaNfceTest::produto(int codigo, QVariantMap extra)
{
    QVariantMap p{{"codigo", codigo}, {"descricao", QStringLiteral("PRODUTO %1").arg(codigo)}, {"un", "UN"},
                  {"barra", "7891000315507"}, {"ncm", "21069090"}, {"venda", 10.0}, {"origem", 0}};
    for (auto i = extra.cbegin(); i != extra.cend(); ++i)
        p.insert(i.key(), i.value());
    insertRow(db(), "produtos", p);
}

void VendaNfceTest::forma(const QString& descricao, int forma_nfe_nfce, int evento)
{
    insertRow(db(), "formas", {{"descricao", descricao}, {"forma_nfe_nfce", forma_nfe_nfce}, {"evento", evento}});
}

void VendaNfceTest::confignf(const QVariantMap& valores)
{
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        db().exec(QStringLiteral("update confignf set %1=?").arg(i.key()), {i.value()});
}

qint64 VendaNfceTest::venda(const std::vector<ItemDeTeste>& itens, const std::vector<PagamentoDeTeste>& pagamentos,
                            QVariantMap cupom)
{
    const qint64 numero = proximaVenda_++;
    double produtos = 0, desconto = 0;
    int item = int(numero) * 100;
    for (const ItemDeTeste& i : itens) {
        insertRow(db(), "cupom1", {{"numero", numero}, {"item", ++item}, {"codigo", i.codigo}, {"qtde", i.qtde},
                                   {"valor", i.valor}, {"desconto", i.desconto}});
        produtos += i.qtde * i.valor;
        desconto += i.qtde * i.valor * i.desconto / 100;
    }
    for (const PagamentoDeTeste& p : pagamentos) {
        QVariantMap linha{{"numero", numero}, {"forma", p.forma}, {"valor", p.valor}};
        for (auto i = p.extra.cbegin(); i != p.extra.cend(); ++i)
            linha.insert(i.key(), i.value());
        insertRow(db(), "cupom2", linha);
    }
    QVariantMap c{{"numero", numero}, {"codigo", 1}, {"produtos", produtos}, {"desconto", desconto},
                  {"encargos", 0.0}, {"servicos", 0.0}, {"vendedor", 4}, {"atendente", 4}};
    for (auto i = cupom.cbegin(); i != cupom.cend(); ++i)
        c.insert(i.key(), i.value());
    if (!c.contains("total"))
        c.insert("total", produtos - desconto + c.value("encargos").toDouble() + c.value("servicos").toDouble());
    insertRow(db(), "cupom", c);
    return numero;
}

NfceDaVenda VendaNfceTest::gerar(qint64 numeroVenda, int nfceNumero, const IdentificacaoConsumidor& consumidor)
{
    return gerar_nfce(db(), nfceNumero, numeroVenda, parametros, relogio, consumidor);
}

QStringList VendaNfceTest::problemas_do_xml(const NFe& documento)
{
    try {
        return schemas().validate_n_fe(sign_nfce(documento, shop_certificate(), kCsc).xml);
    } catch (const NfeError& e) {
        return {e.message()};
    }
}

}  // namespace kv::fiscal::test
