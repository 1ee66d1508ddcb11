#include "emissao_nfce_fixture.h"

#include "fiscal/nfe/access_key.h"
#include "fiscal/sefaz/confnf.h"
#include "tests/fiscal/nfe/sample_nfce.h"

#include <QDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::fiscal::test {
namespace {

// A local port nobody listens on: the reachability test fails at once.
int porta_fechada()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ::bind(fd, reinterpret_cast<sockaddr*>(&endereco), tamanho);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    ::close(fd);
    return ntohs(endereco.sin_port);
}

}  // namespace

void EmissaoNfceTest::SetUp()
{
    ShopTablesTest::SetUp();
    create_shop_tables({QStringLiteral("nfce"), QStringLiteral("nfce1"), QStringLiteral("nfce2"), QStringLiteral("nfce4"),
                        QStringLiteral("sistema"), QStringLiteral("confignf"), QStringLiteral("path"), QStringLiteral("produtos")});
    insertRow(db(), QStringLiteral("sistema"), {{QStringLiteral("uf"), QStringLiteral("SP")}});
    insertRow(db(), QStringLiteral("confignf"),
              {{QStringLiteral("operacao"), 0}, {QStringLiteral("NFCE_id_token"), kCsc.id}, {QStringLiteral("NFCE_token"), kCsc.token},
               {QStringLiteral("NFCE_Emitir_Contingencia"), false}});
    insertRow(db(), QStringLiteral("path"),
              {{QStringLiteral("tipo_certificado"), 1},
               {QStringLiteral("Pasta_arquivo_PFX"), simulador_->pasta() + QStringLiteral("/shop.pfx")},
               {QStringLiteral("Senha_Certificado_PFX"), QStringLiteral("1234")},
               {QStringLiteral("NFCE_Modelo_de_DANFCE"), 2},
               {QStringLiteral("NFCE_Nome_impressora_padrao"), kImpressora}});
    insertRow(db(), QStringLiteral("produtos"), {{QStringLiteral("codigo"), 77}, {QStringLiteral("ref"), QStringLiteral("1001")}});
    QDir(dir().path()).mkpath(QStringLiteral("temp"));
    QDir(dir().path()).mkpath(QStringLiteral("dados"));
    configurar(0);

    arquivos_ = std::make_unique<platform::LocalDataFolderFiles>(dir().filePath(QStringLiteral("dados")));
    emissao_ = std::make_unique<EmissaoNfce>(terminal(), MontagemNfce{});
}

EmissaoNfce::Terminal EmissaoNfceTest::terminal()
{
    return {db(), db(), *arquivos_, dir().path(), dir().filePath(QStringLiteral("temp")), QStringLiteral(KV_SCHEMA_DIR),
            impressora_, relogio_};
}

void EmissaoNfceTest::TearDown()
{
    sefaz().clear_scripts();
    sefaz().clear_requests();
}

void EmissaoNfceTest::configurar(int retentativas, int timeoutMs, bool acessivel)
{
    Confnf conf;
    conf.retentativas = retentativas;
    conf.IntervaloTentativas = 10;
    conf.TimeOut = timeoutMs;
    conf.TimeOutConexao = 1000;
    conf.ArquivoCA = simulador_->pasta() + QStringLiteral("/ca.pem");
    conf.URLBaseWebServices = simulador_->configuracao().urlBase;
    conf.HostTesteConexao = QStringLiteral("127.0.0.1");
    conf.PortaTesteConexao = acessivel ? sefaz().port() : porta_fechada();
    gravar_confnf(dir().filePath(QStringLiteral("confnf.xml")), conf);
}

void EmissaoNfceTest::contingencia_ativa(bool ativa)
{
    db().exec(QStringLiteral("update confignf set NFCE_Emitir_Contingencia=?"), {ativa});
}

NfceDaVenda EmissaoNfceTest::nfce_da_venda(int nNF)
{
    static int ultimo = 0;
    NfceDaVenda nfce;
    nfce.documento = cash_sale();
    Ide& ide = nfce.documento.ide;
    ide.nNF = nNF > 0 ? nNF : 7000 + ++ultimo;
    ide.cNF = random_cnf(ide.nNF);
    ide.dhEmi = QDateTime::currentDateTime();
    ide.dhEmi.setOffsetFromUtc(ide.dhEmi.offsetFromUtc());
    Dest dest;
    dest.CPF = kCpf;
    dest.xNome = QStringLiteral("MARIA DA SILVA");
    nfce.documento.dest = dest;
    nfce.venda = 900 + ide.nNF;
    nfce.cliente = QStringLiteral("15");
    return nfce;
}

int EmissaoNfceTest::pedidos(sim::SefazService servico) const
{
    int n = 0;
    for (const sim::RecordedRequest& r : simulador_->sefaz().requests())
        n += r.service == servico ? 1 : 0;
    return n;
}

data::Row EmissaoNfceTest::linha_nfce(int nNF)
{
    const data::Rows rows = db().query(QStringLiteral("select * from nfce where nfce_numero=?"), {nNF});
    if (rows.size() != 1)
        throw std::runtime_error("expected one nfce row, found " + std::to_string(rows.size()));
    return rows.front();
}

data::Rows EmissaoNfceTest::eventos(qint64 numero)
{
    return db().query(QStringLiteral("select * from nfce4 where numero=?"), {numero});
}

}  // namespace kv::fiscal::test
