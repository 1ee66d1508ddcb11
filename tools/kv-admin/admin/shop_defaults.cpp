/*
 * Holds the fixed data a new shop starts with and writes it with insertRow, one statement per row:
 * access codes with descriptions, three roles, payment forms, a walk-in consumer and the first
 * settings. fill_new_shop runs these inserts in a fixed order and then loads municipalities. It
 * has the Filler signature, so it can run inside create_tables' transaction.
 */
#include "tools/kv-admin/admin/shop_defaults.h"

#include "data/operators/codigos_acesso.h"
#include "tools/kv-admin/admin/municipios.h"
#include "tools/kv-admin/admin/row_writer.h"

namespace kv::admin {

namespace {

using S = QString;
namespace acesso = data::codigo_acesso;

} // namespace

const QList<AccessCodeDescription>& access_codes()
{
    // Built once on the first call and shared after that. This order is the order of the acesso
    // rows and of the manager's codes, and every entry added here is also granted to gerente and
    // required of a manager by manager_line.
    static const QList<AccessCodeDescription> codes = {
        {acesso::ExcluirCliente, "EXCLUIR CADASTRO DE CLIENTE"},
        {acesso::FichaFinanceira, "CONTROLE DE CONVENIO"},
        {acesso::FecharFichaFinanceira, "FECHAR E BAIXAR LANCAMENTOS DO CONVENIO"},
        {acesso::CadastroCliente, "INCLUIR OU ALTERAR CLIENTE"},
        {acesso::Entrada, "ENTRAR NO TERMINAL DE VENDAS"},
        {acesso::TrocaDevolucao, "TROCA / DEVOLUCAO"},
        {acesso::RegistrarPerdas, "LANCAR PERDAS"},
        {acesso::AbrirGaveta, "ABRIR GAVETA"},
        {acesso::ConferirPreVenda, "CONFERIR PRE-VENDA"},
        {acesso::SuprimentoAcimaLimite, "SUPRIMENTO ACIMA DE R$ 1.000,00"},
        {acesso::TelaSangriaSuprimento, "SANGRIA, SUPRIMENTO E DESPESAS"},
        {acesso::VendasRealizadas, "VENDAS REALIZADAS"},
        {acesso::VenderSemEstoque, "VENDER SEM ESTOQUE"},
        {acesso::AlterarDescricao, "ALTERAR DESCRICAO DO ITEM"},
        {acesso::ResumoTurno, "RESUMO E LISTA DE TURNOS"},
        {acesso::ReceberTitulo, "RECEBER TITULO NO CAIXA"},
        {acesso::OrcamentosPreVendas, "ORCAMENTOS E PRE-VENDAS PENDENTES"},
        {acesso::Desconto, "CONCEDER DESCONTO"},
        {acesso::LimiteCredito, "EXCEDER LIMITE DE CREDITO"},
        {acesso::Finalizar, "FINALIZAR VENDA"},
        {acesso::FecharInventario, "ENCERRAR INVENTARIO"},
        {acesso::LiberarMinimo, "LIBERAR VENDA ABAIXO DO PRECO MINIMO"},
        {acesso::AlterarPreVenda, "ALTERAR PRE-VENDAS"},
        {acesso::ResetarNfce, "ZERAR NUMERO DA NFC-E DA VENDA"},
        {acesso::PagarTitulo, "PAGAR TITULO COM VALE"},
        {acesso::ExcluirLancamentoFicha, "EXCLUIR LANCAMENTO DO CONVENIO"},
        {acesso::ExcluirLancamentoDeVenda, "EXCLUIR LANCAMENTO DE VENDA DO CONVENIO"},
        {acesso::DescontoFicha, "DESCONTO NO CONVENIO"},
        {acesso::DevolucaoFicha, "DEVOLUCAO NO CONVENIO"},
    };
    return codes;
}

QStringList role_names()
{
    return {S("gerente"), S("caixa"), S("vendedor")};
}

std::optional<QList<int>> access_codes_of_role(const QString& role)
{
    // Trimmed and lowered, so " Gerente " matches. An unknown name gives nullopt, not an empty
    // list.
    const QString name = role.trimmed().toLower();
    if (name == u"gerente") {
        QList<int> all;
        for (const AccessCodeDescription& code : access_codes())
            all << code.codigo;
        return all;
    }
    // The cashier gets 8 codes and the seller only 2: entering the terminal and finishing a sale.
    if (name == u"caixa")
        return QList<int>{acesso::Entrada, acesso::AbrirGaveta, acesso::SuprimentoAcimaLimite,
                          acesso::TelaSangriaSuprimento, acesso::ResumoTurno, acesso::ReceberTitulo,
                          acesso::Desconto, acesso::Finalizar};
    if (name == u"vendedor")
        return QList<int>{acesso::Entrada, acesso::Finalizar};
    return std::nullopt;
}

void insert_access_codes(data::Connection& shop)
{
    for (const AccessCodeDescription& code : access_codes())
        insertRow(shop, S("acesso"), {{S("codigo"), code.codigo}, {S("descricao"), S::fromUtf8(code.descricao)}});
}

void insert_payment_forms(data::Connection& shop)
{
    struct PaymentForm {
        const char* descricao;
        int evento;
        const char* atalho;
        int formaNfce;
        double taxaEncargo;
    };
    // evento: 0 cash entry, 1 receivable, 2 card terminal, 3 POS with a
    // charge, 5 voucher, 6 no action, 7 agreement, 9 integrated PIX.
    const PaymentForm forms[] = {
        {"DINHEIRO", 0, "D", 0, 0.0},
        {"CHEQUE", 0, "Q", 1, 0.0},
        {"CARTAO DEBITO", 2, "B", 3, 0.0},
        {"CARTAO CREDITO", 2, "C", 2, 0.0},
        {"CARTAO POS", 3, "P", 2, 2.5},
        {"PIX", 9, "X", 11, 0.0},
        {"CREDIARIO", 1, "R", 4, 0.0},
        {"CONVENIO", 7, "V", 4, 0.0},
        {"VALE COMPRAS", 5, "L", 4, 0.0},
        {"TROCA", 6, "", -1, 0.0},
    };
    // An empty shortcut, as for TROCA, is stored as null rather than an empty string.
    for (const PaymentForm& f : forms) {
        const S atalho = S::fromLatin1(f.atalho);
        insertRow(shop, S("formas"), {
            {S("descricao"), S::fromLatin1(f.descricao)},
            {S("evento"), f.evento},
            {S("atalho"), atalho.isEmpty() ? QVariant() : QVariant(atalho)},
            {S("forma_nfe_nfce"), f.formaNfce},
            {S("taxa_encargo"), f.taxaEncargo},
            {S("imprimeadicional"), f.evento == 1},
            {S("imprimirtermo"), f.evento == 1},
        });
    }
}

// fill_new_shop passes empty town and state, which shop-identity settles later.
void insert_walk_in_consumer(data::Connection& shop, const QString& cidade, const QString& uf)
{
    insertRow(shop, S("cliente"), {
        {S("nome"), S("CONSUMIDOR")},
        {S("cnpj"), S()},
        {S("cidade"), cidade},
        {S("uf"), uf},
        {S("limite"), 0.0},
        {S("limitar"), false},
        {S("cliente"), true},
        {S("fornecedor"), false},
        {S("bloqueio"), false},
    });
}

void insert_new_shop_settings(data::Connection& shop)
{
    insertRow(shop, S("sistema"), {
        {S("codigo"), 1},
        {S("filial"), 1},
        {S("juro"), 0.0},
        {S("mora"), 0.0},
        {S("multa"), 0.0},
        {S("tolerancia"), 0},
        {S("movimento"), 0},
        {S("numero_nfce"), 0},
        {S("CUPOM_Numero_sequencial"), 0},
        {S("OS_Numero_sequencial"), 0},
        {S("CLI_Numero_sequencial"), 1},
        {S("CR_Numero_sequencial"), 0},
        {S("NFCe_Numero_sequencial"), 0},
        {S("PROD_Numero_sequencial"), 0},
        {S("COMPRA_Numero_sequencial"), 0},
    });
    // Series 1 with operacao 0 gives check_shop an Ok series line and a homologation warning.
    insertRow(shop, S("confignf"), {
        {S("operacao"), 0},  // homologation until the shop says otherwise
        {S("NFCE_Serie"), 1},
        {S("cfop"), S("5102")},
        {S("desccfop"), S("VENDA DE MERCADORIA ADQUIRIDA")},
        {S("NFCE_sem_ST_Cfop"), S("5102")},
        {S("NFCE_ST_Cfop"), S("5405")},
        {S("NFCE_Emitir_Contingencia"), true},
    });
}

void fill_new_shop(data::Connection& shop)
{
    // Settings first, then access codes, forms, the consumer and municipalities, all on the same
    // connection, so under create_tables every row shares one transaction.
    insert_new_shop_settings(shop);
    insert_access_codes(shop);
    insert_payment_forms(shop);
    insert_walk_in_consumer(shop, S(), S());
    load_municipios(shop);
}

} // namespace kv::admin
