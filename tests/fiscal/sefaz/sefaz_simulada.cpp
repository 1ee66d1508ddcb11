#include "sefaz_simulada.h"

#include "fiscal/nfe/access_key.h"
#include "fiscal/pki/test_pki.h"
#include "tests/fiscal/nfe/sample_nfce.h"

#include <QDir>

namespace kv::fiscal::test {

SimuladorSefazTls::SimuladorSefazTls()
{
    TestPkiFiles arquivos;
    arquivos.cnpj = QStringLiteral("11222333000181");
    write_test_pki_files(pasta_.path(), arquivos);
    certificado_ = std::make_unique<ShopCertificate>(load_pfx_file(pasta_.filePath(QStringLiteral("shop.pfx")), arquivos.pfxPassword));

    sim::SefazSimulatorConfig config;
    config.certFile = pasta_.filePath(QStringLiteral("server.pem")).toStdString();
    config.keyFile = pasta_.filePath(QStringLiteral("server.key")).toStdString();
    config.ca_file = pasta_.filePath(QStringLiteral("ca.pem")).toStdString();
    config.schemaDir = KV_SCHEMA_DIR;
    config.csc[kCsc.id.toStdString()] = kCsc.token.toStdString();
    sim::TaxpayerRecord loja;
    loja.uf = "SP";
    loja.cnpj = "11222333000181";
    loja.ie = "111222333444";
    loja.xNome = "MERCEARIA BOA VISTA LTDA";
    config.registry.push_back(loja);
    sefaz_ = std::make_unique<sim::SefazSimulator>(config);
    sefaz_->start();
}

SimuladorSefazTls::~SimuladorSefazTls() = default;

ConfiguracaoSefaz SimuladorSefazTls::configuracao() const
{
    ConfiguracaoSefaz c;
    c.uf = QStringLiteral("SP");
    c.ambiente = TipoAmbiente::Homologacao;
    c.urlBase = QString::fromStdString(sefaz_->baseUrl()) + QStringLiteral("/ws");
    c.pasta_schemas = QStringLiteral(KV_SCHEMA_DIR);
    c.transporte.arquivo_ca = pasta_.filePath(QStringLiteral("ca.pem"));
    c.transporte.timeoutConexaoMs = 1000;
    c.transporte.timeoutTotalMs = 3000;
    c.retentativas = 0;
    c.intervaloTentativasMs = 10;
    return c;
}

void SefazSimulada::SetUpTestSuite()
{
    simulador_ = new SimuladorSefazTls;
}

void SefazSimulada::TearDownTestSuite()
{
    delete simulador_;
    simulador_ = nullptr;
}

void SefazSimulada::TearDown()
{
    sefaz().clear_scripts();
    sefaz().clear_requests();
}

ClienteSefaz SefazSimulada::cliente(const ConfiguracaoSefaz& config)
{
    return ClienteSefaz(config, certificado());
}

SignedNfce SefazSimulada::nfce_assinada(TipoEmissao emissao)
{
    static int numero = 0;
    NFe doc = cash_sale();
    doc.ide.nNF = 5000 + ++numero;
    doc.ide.cNF = random_cnf(doc.ide.nNF);
    doc.ide.dhEmi = QDateTime::currentDateTime();
    doc.ide.dhEmi.setOffsetFromUtc(doc.ide.dhEmi.offsetFromUtc());
    if (emissao == TipoEmissao::ContingenciaOffline)
        to_offline_contingency(doc, doc.ide.dhEmi);
    return sign_nfce(doc, certificado(), kCsc);
}

}  // namespace kv::fiscal::test
