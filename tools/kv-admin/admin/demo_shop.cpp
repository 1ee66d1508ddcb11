#include "tools/kv-admin/admin/demo_shop.h"

#include "core/check_digits.h"
#include "core/documents.h"
#include "core/zero_fill.h"
#include "fiscal/pki/test_pki.h"
#include "tools/kv-admin/admin/created_paths.h"
#include "tools/kv-admin/admin/demo_mail.h"
#include "tools/kv-admin/admin/demo_tef.h"
#include "tools/kv-admin/admin/demo_consultas.h"
#include "tools/kv-admin/admin/demo_printer.h"
#include "tools/kv-admin/admin/demo_pix.h"
#include "tools/kv-admin/admin/demo_sefaz.h"
#include "tools/kv-admin/admin/municipios.h"
#include "tools/kv-admin/admin/demo_products.h"
#include "tools/kv-admin/admin/product_generator.h"
#include "tools/kv-admin/admin/product_search_index_pause.h"
#include "tools/kv-admin/admin/product_writer.h"
#include "tools/kv-admin/admin/row_writer.h"
#include "tools/kv-admin/admin/shop_defaults.h"
#include "tools/kv-admin/admin/shop_init.h"
#include "tools/kv-admin/admin/terminal_init.h"

#include <QDir>
#include <QTime>

namespace kv::admin {

namespace {

using S = QString;

const S demoRazao = S("BOA VISTA COMERCIO DE ALIMENTOS E FERRAGENS LTDA");
const S demoCnpj = S("87461235000169");
// The demo certificate's password opens a throw-away test certificate only.
const S demoPfxPassword = S("1234");

void insert_shop_identity(data::Connection& shop, int customers, qint64 lastProduct)
{
    insertRow(shop, S("sistema"), {
        {S("codigo"), 1},
        {S("fantasia"), S("MERCADO E FERRAGEM BOA VISTA")},
        {S("razao"), demoRazao},
        {S("cnpj"), demoCnpj},
        {S("ie"), S("0961234563")},
        {S("endereco"), S("RUA DOS ANDRADAS")},
        {S("nro"), S("1234")},
        {S("complemento"), S("LOJA 2")},
        {S("bairro"), S("CENTRO HISTORICO")},
        {S("cidade"), S("PORTO ALEGRE")},
        {S("uf"), S("RS")},
        {S("cep"), S("90020-008")},
        {S("telefone"), S("(51) 3221-4567")},
        {S("email"), S("contato@mercadoboavista.com.br")},
        {S("juro"), 2.0},
        {S("mora"), 0.033},
        {S("multa"), 2.0},
        {S("tolerancia"), 5},
        {S("filial"), 1},
        {S("desc_compl1_prod"), S("COR")},
        {S("desc_compl2_prod"), S("TAMANHO")},
        // "2", five digits of the scale code, six of the total in cents, check digit.
        {S("balanca_mascara_leitura"), S("2CCCCCTTTTTTD")},
        {S("movimento"), 0},
        {S("numero_nfce"), 0},
        {S("CUPOM_Numero_sequencial"), 0},
        {S("OS_Numero_sequencial"), 0},
        {S("CLI_Numero_sequencial"), customers},
        {S("CR_Numero_sequencial"), 0},
        {S("NFCe_Numero_sequencial"), 0},
        {S("PROD_Numero_sequencial"), lastProduct},
        {S("COMPRA_Numero_sequencial"), 0},
    });
}

void insert_fiscal_settings(data::Connection& shop)
{
    insertRow(shop, S("confignf"), {
        {S("operacao"), 0},  // homologation
        {S("NFCE_Serie"), 1},
        {S("crt"), 0},  // Simples Nacional: its products carry CSOSN 102 and 500
        {S("cfop"), S("5102")},
        {S("desccfop"), S("VENDA DE MERCADORIA ADQUIRIDA")},
        {S("NCM_Padrao"), S("21069090")},
        {S("NFCE_sem_ST_Cfop"), S("5102")},
        {S("NFCE_sem_ST_Cst"), S("102")},
        {S("NFCE_ST_Cfop"), S("5405")},
        {S("NFCE_ST_Cst"), S("500")},
        {S("NFCE_id_token"), S("000001")},
        {S("NFCE_token"), S("DEMOCSC0000000000000000000000001")},
        {S("NFCE_Emitir_Contingencia"), true},
        {S("NFCE_Motivo_Cancelamento"), S("ERRO NA DIGITACAO DOS ITENS DA VENDA")},
        {S("obs1"), S("DOCUMENTO EMITIDO EM AMBIENTE DE HOMOLOGACAO")},
    });
}

struct Customer {
    const char* nome;
    const char* cnpj;  // CPF or CNPJ as the registry shows it
    const char* endereco;
    const char* bairro;
    const char* cidade;
    double limite;
};

int insert_customers(data::Connection& shop, const QDate& today)
{
    // The walk-in consumer comes first: the terminal takes the first row.
    const Customer customers[] = {
        {"CONSUMIDOR", "", "", "", "PORTO ALEGRE", 0.0},
        {"ANA PAULA FERREIRA", "384.712.905-88", "AV. IPIRANGA, 2200", "PARTENON", "PORTO ALEGRE", 800.0},
        {"CARLOS EDUARDO MACHADO", "205.618.374-90", "RUA FLORES DA CUNHA, 45", "CENTRO", "CANOAS", 1500.0},
        {"JULIANA DOS SANTOS", "731.904.562-16", "RUA BENTO GONCALVES, 980", "CENTRO", "NOVO HAMBURGO", 500.0},
        {"ROBERTO LUIS BECKER", "468.203.175-90", "RUA DA REPUBLICA, 77", "CIDADE BAIXA", "PORTO ALEGRE", 1000.0},
        {"CONSTRUTORA PAMPA LTDA", "31.045.678/0001-14", "AV. ASSIS BRASIL, 3100", "SARANDI", "PORTO ALEGRE", 10000.0},
        {"RESTAURANTE SABOR GAUCHO LTDA", "45.A7B.2C9/0001-16", "RUA OSVALDO ARANHA, 512", "BOM FIM", "PORTO ALEGRE", 5000.0},
    };
    for (const Customer& c : customers) {
        const S document = S::fromLatin1(c.cnpj);
        const S cidade = S::fromLatin1(c.cidade);
        insertRow(shop, S("cliente"), {
            {S("nome"), S::fromLatin1(c.nome)},
            {S("cnpj"), document},
            {S("endereco"), S::fromLatin1(c.endereco)},
            {S("bairro"), S::fromLatin1(c.bairro)},
            {S("cidade"), cidade},
            {S("uf"), S("RS")},
            {S("idcidade"), shop.scalar(S("select id from cidades where uf=? and cidade=?"), {S("RS"), cidade})},
            {S("limite"), c.limite},
            {S("limitar"), c.limite > 0},
            {S("cliente"), true},
            {S("fornecedor"), false},
            {S("bloqueio"), false},
            {S("datacadastro"), today},
        });
    }
    return int(std::size(customers));
}

// Carlos buys on his agreement account: two items of 50,00 and a payment of
// 30,00 leave 70,00 to pay.
void insert_agreement_account(data::Connection& shop, const QDate& today)
{
    const QVariant carlos = shop.scalar(S("select codigo from cliente where nome=?"), {S("CARLOS EDUARDO MACHADO")});
    struct Entry {
        const char* descricao;
        double debito, credito;
        int tipo;
        int dias_atras;
    };
    const Entry entries[] = {
        {"TINTA ACRILICA 18L", 50.0, 0.0, 0, 10},
        {"ROLO DE LA 23CM", 50.0, 0.0, 0, 10},
        {"PAGAMENTO PARCIAL DINHEIRO", 0.0, 30.0, 4, 5},
    };
    for (const Entry& e : entries)
        insertRow(shop, S("ficha"), {
            {S("codigo"), carlos},
            {S("data"), today.addDays(-e.dias_atras)},
            {S("hora"), QTime(10, 0)},
            {S("qtde"), 1.0},
            {S("descricao"), S::fromLatin1(e.descricao)},
            {S("documento"), S("DEMO")},
            {S("debito"), e.debito},
            {S("credito"), e.credito},
            {S("desconto"), 0.0},
            {S("debito_liquido"), e.debito},
            {S("credito_liquido"), e.credito},
            {S("baixado"), false},
            {S("lctomanual"), false},
            {S("tipo_lancamento"), e.tipo},
        });
}

struct Employee {
    const char* nome;
    const char* codenome;
    const char* senha;
    const char* cpf;
    const char* role;
};

void insert_operators(data::Connection& shop)
{
    insert_access_codes(shop);
    const Employee employees[] = {
        {"GERENTE DA LOJA", "GERENTE", "1234", "529.982.247-25", "gerente"},
        {"MARIA CAIXA", "MARIA", "1111", "384.712.905-88", "caixa"},
        {"JOAO VENDEDOR", "JOAO", "2222", "205.618.374-90", "vendedor"},
    };
    for (const Employee& e : employees) {
        const qint64 codigo = insert_row_returning_key(shop, S("funcion"), {
            {S("nome"), S::fromLatin1(e.nome)},
            {S("codenome"), S::fromLatin1(e.codenome)},
            {S("senha"), S::fromLatin1(e.senha)},
            {S("cpf"), S::fromLatin1(e.cpf)},
            {S("comissao"), 1.0},
        }, S("codigo"));
        // Badge: "56", the employee code, check digit.
        shop.exec(S("update funcion set id=? where codigo=?"),
                  {core::with_check_digit(S("56") + core::zero_fill(codigo, 10)), codigo});
        const QList<int> grants = *access_codes_of_role(S::fromLatin1(e.role));
        for (int acesso : grants)
            insertRow(shop, S("acessos"), {{S("codigo"), codigo}, {S("acesso"), acesso}});
    }
}

struct Plan {
    const char* descricao;
    int parcelas;
    int periodo;
    int partida;
    int tipo;
    int vencimentoDia;
    int inicioMesAtual;
    bool aplicarJuro;
    bool comEntrada;
};

void insert_instalment_plans(data::Connection& shop)
{
    const Plan plans[] = {
        {"30 DIAS", 1, 30, 30, 0, 0, 0, false, false},
        {"30/60 DIAS", 2, 30, 30, 0, 0, 0, false, false},
        {"30/60/90 DIAS", 3, 30, 30, 0, 0, 0, false, false},
        {"ENTRADA + 2X", 3, 30, 0, 0, 0, 0, false, true},
        {"MENSAL DIA 10 - 4X COM JUROS", 4, 30, 30, 1, 10, 1, true, false},
    };
    for (const Plan& p : plans) {
        insertRow(shop, S("desdobra"), {
            {S("descricao"), S::fromLatin1(p.descricao)},
            {S("parcelas"), p.parcelas},
            {S("periodo"), p.periodo},
            {S("partida"), p.partida},
            {S("forma"), S("CREDIARIO")},
            {S("tipo"), p.tipo},
            {S("vencimento_dia"), p.vencimentoDia},
            {S("inicio_parcelamento_mes_atual"), p.inicioMesAtual},
            {S("aplicar_juro"), p.aplicarJuro},
            {S("com_entrada"), p.comEntrada},
        });
    }
}

qint64 code_of(data::Connection& shop, const DemoProduct& product)
{
    return shop.scalar(S("select codigo from produtos where ref=?"), {product.ref}).toLongLong();
}

const DemoProduct& product_named(const std::vector<DemoProduct>& products, const QString& prefix)
{
    for (const DemoProduct& p : products)
        if (p.descricao.startsWith(prefix))
            return p;
    throw std::logic_error("demo product missing: " + prefix.toStdString());
}

// Composed products: selling one lowers the stock of its components.
void insert_compositions(data::Connection& shop, const std::vector<DemoProduct>& products, int firstBarcode)
{
    struct Kit {
        const char* descricao;
        const char* linha;
        double venda;
        std::vector<std::pair<const char*, double>> parts;
    };
    const Kit kits[] = {
        {"CESTA BASICA FAMILIA", "MERCEARIA", 139.90,
         {{"ARROZ BRANCO TIPO 1 5KG", 1}, {"FEIJAO PRETO TIPO 1 1KG", 2}, {"ACUCAR REFINADO 5KG", 1},
          {"CAFE TORRADO E MOIDO 500G", 1}, {"OLEO DE SOJA 900ML", 2}, {"MACARRAO ESPAGUETE 500G", 2},
          {"SAL REFINADO IODADO 1KG", 1}}},
        {"KIT PINTURA QUARTO", "FERRAGEM", 129.90,
         {{"TINTA ACRILICA FOSCA BRANCA 3,6L", 1}, {"ROLO DE LA PARA PINTURA 23CM", 1},
          {"PINCEL CERDAS GRIS 2 POL", 1}, {"LIXA PARA MASSA GRAO 150", 4}}},
    };
    int position = firstBarcode;
    ProductWriter writer(shop);
    std::vector<DemoProduct> kitProducts;
    for (const Kit& kit : kits) {
        DemoProduct p;
        p.ref = S::number(20000 + position);
        p.descricao = S::fromLatin1(kit.descricao);
        p.marca = S("BOA VISTA");
        p.un = S("KT");
        p.ncm = S("21069090");
        p.linha = S::fromLatin1(kit.linha);
        p.barra = core::with_check_digit(S("7898512") + core::zero_fill(position++, 5));
        p.venda = kit.venda;
        p.custo = kit.venda * 0.7;
        writer.add(p);
        kitProducts.push_back(p);
    }
    writer.flush();
    for (std::size_t k = 0; k < std::size(kits); ++k) {
        const qint64 kitCode = code_of(shop, kitProducts[k]);
        for (const auto& [name, qtde] : kits[k].parts) {
            const DemoProduct& part = product_named(products, S::fromLatin1(name));
            insertRow(shop, S("prod1"), {
                {S("produto"), kitCode},
                {S("codigo"), code_of(shop, part)},
                {S("ref"), part.ref},
                {S("descricao"), part.descricao},
                {S("un"), part.un},
                {S("marca"), part.marca},
                {S("qtde"), qtde},
                {S("custo"), part.custo},
                {S("venda"), part.venda},
                {S("linha"), part.linha},
            });
        }
    }
}

void insert_promotion(data::Connection& shop, const DemoProduct& product, const QDate& today)
{
    insertRow(shop, S("ofertas"), {
        {S("codigo"), code_of(shop, product)},
        {S("ref"), product.ref},
        {S("venda"), double(qint64(product.venda * 85.0)) / 100.0},
        {S("dti"), today.addDays(-1)},
        {S("hi"), QTime(0, 0)},
        {S("dtf"), today.addDays(30)},
        {S("hf"), QTime(23, 59, 59)},
        {S("ativo"), true},
    });
}

} // namespace

void fill_demo_shop(data::Connection& shop, const DemoOptions& options, ProgressReporter& progress)
{
    load_municipios(shop);
    const int customers = insert_customers(shop, options.today);
    insert_agreement_account(shop, options.today);
    insert_operators(shop);
    insert_payment_forms(shop);
    insert_instalment_plans(shop);
    insert_fiscal_settings(shop);
    fill_demo_mail(shop);
    fill_demo_tef_shop(shop);

    const std::vector<DemoProduct> products = demo_products();
    ProductSearchIndexPause index_pause(shop, qint64(products.size()) + options.generatedProducts);
    {
        ProductWriter writer(shop);
        for (const DemoProduct& p : products)
            writer.add(p);
        writer.flush();
    }
    insert_compositions(shop, products, int(products.size()) + 1);
    insert_promotion(shop, product_named(products, S("CAFE TORRADO E MOIDO 500G")), options.today);
    if (options.generatedProducts > 0) {
        ProductWriter writer(shop);
        progress.start(QStringLiteral("Gerando produtos"), options.generatedProducts);
        for (int i = 0; i < options.generatedProducts; ++i) {
            writer.add(generated_product(i));
            progress.advance();
        }
        writer.flush();
        progress.finish();
    }
    index_pause.rebuild(progress);
    const qint64 lastProduct = shop.scalar(S("select max(codigo) from produtos")).toLongLong();
    insert_shop_identity(shop, customers, lastProduct);
}

void fill_demo_terminal(data::Connection& terminal)
{
    terminal.exec(S("update configs set senha=? where programa=?"), {false, S("VENDA")});
    terminal.exec(S("update path set KV_formatroco=?, KV_formatroca=?, KV_formaoperacao=?, "
                    "KV_Habilitar_Range_Codigo_de_Barras=?, KV_Mostrar_Mensagem_Estoque_baixo=?, "
                    "KV_Editar_Valor_de_Venda=?, id=?"),
                  {S("DINHEIRO"), S("TROCA"), 0, true, true, true, S("CAIXA 01")});
    fill_demo_printer(terminal);
    fill_demo_tef_terminal(terminal);
    fill_demo_consultas_terminal(terminal);
}

namespace {

// A test authority and the shop's certificate, so that the demo signs its
// fiscal documents and a tax-authority simulator can trust them.
QString make_certificates(CreatedPaths& created, const QString& dir)
{
    const QString certificates = QDir(dir).filePath(S("certificados"));
    fiscal::TestPkiFiles pki;
    pki.razaoSocial = demoRazao;
    pki.cnpj = demoCnpj;
    pki.pfxPassword = demoPfxPassword;
    created.make_folder(certificates);
    fiscal::write_test_pki_files(certificates, pki);
    return certificates;
}

// A cashier's counter: the demo settings, the shop's certificate, the
// tax-authority and PIX simulators.
Filler cashier(const QString& terminalDir, const QString& certificates)
{
    return [=](data::Connection& terminal) {
        fill_demo_terminal(terminal);
        terminal.exec(S("update path set tipo_certificado=?, Pasta_arquivo_PFX=?, Senha_Certificado_PFX=?"),
                      {1, QDir(certificates).absoluteFilePath(S("shop.pfx")), demoPfxPassword});
        fill_demo_sefaz(terminalDir, QDir(certificates).absoluteFilePath(S("ca.pem")), terminal);
        fill_demo_pix({QDir(certificates).absoluteFilePath(S("ca.pem")), QDir(certificates).absoluteFilePath(S("shop.pfx")),
                       demoPfxPassword, demoCnpj, demoRazao, S("PORTO ALEGRE"), S("90020-008")},
                      terminal);
    };
}

} // namespace

void create_demo(const QString& dir, const DemoOptions& options, bool force, ProgressReporter& progress)
{
    CreatedPaths created;
    created.make_folder(dir);
    const QString shopDir = QDir(dir).filePath(S("dados"));
    const QString terminalDir = QDir(dir).filePath(S("terminal"));
    created.make_folder(shopDir);
    created.make_folder(terminalDir);
    init_shop_dir(shopDir, force, [&](data::Connection& shop) { fill_demo_shop(shop, options, progress); });
    ShopLocation location;
    location.data_dir = shopDir;
    const QString certificates = make_certificates(created, dir);
    init_terminal(terminalDir, location, force, cashier(terminalDir, certificates));
    // A pre-sale counter on the same shop: it parks every sale, holding its
    // stock, for the cashier terminal to confer, load and finish.
    const QString preSaleDir = QDir(dir).filePath(S("prevenda"));
    created.make_folder(preSaleDir);
    init_terminal(preSaleDir, location, force, [&](data::Connection& terminal) {
        fill_demo_terminal(terminal);
        terminal.exec(S("update path set KV_prevenda=?, KV_baixarestoqueprevenda=?, id=?"),
                      {true, true, S("PRE-VENDA 01")});
    });
    created.keep();
}

void create_postgres_demo(const QString& dir, const QString& conninfo, int terminals, const DemoOptions& options,
                          bool force, ProgressReporter& progress)
{
    CreatedPaths created;
    created.make_folder(dir);
    // The server's disk: the file service serves it to the counters.
    created.make_folder(QDir(dir).filePath(S("dados")));
    const QString certificates = make_certificates(created, dir);
    init_shop_postgres(conninfo, force, [&](data::Connection& shop) { fill_demo_shop(shop, options, progress); });
    ShopLocation location;
    location.conninfo = conninfo;
    for (int n = 1; n <= terminals; ++n) {
        const QString terminalDir = demo_counter_folder(dir, n);
        created.make_folder(terminalDir);
        init_terminal(terminalDir, location, force, [&](data::Connection& terminal) {
            cashier(terminalDir, certificates)(terminal);
            terminal.exec(S("update path set id=?"), {S("CAIXA %1").arg(n, 2, 10, QLatin1Char('0'))});
        });
    }
    created.keep();
}

QString demo_counter_folder(const QString& dir, int counter)
{
    return QDir(dir).filePath(S("caixa%1").arg(counter));
}

} // namespace kv::admin
