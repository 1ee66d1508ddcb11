#pragma once
// A shop on either engine whose terminal issues NFC-e against the simulated
// tax authority over TLS: the fiscal tables, confnf.xml pointing at the
// simulator, the shop's certificate, and a recording receipt printer.

#include "fiscal/emissao/emissao_nfce.h"
#include "platform/local_data_folder_files.h"
#include "platform/recording_raw_printer.h"
#include "support/shop_tables_test.h"
#include "tests/fiscal/sefaz/sefaz_simulada.h"

#include <memory>

namespace kv::fiscal::test {

class EmissaoNfceTest : public kv::test::ShopTablesTest {
protected:
    static void SetUpTestSuite() { simulador_ = new SimuladorSefazTls; }
    static void TearDownTestSuite()
    {
        delete simulador_;
        simulador_ = nullptr;
    }
    void SetUp() override;
    void TearDown() override;

    static sim::SefazSimulator& sefaz() { return simulador_->sefaz(); }
    // The test authority that issued the shop's certificate.
    static QString ca_pem() { return simulador_->pasta() + QStringLiteral("/ca.pem"); }

    // Rewrites confnf.xml: extra attempts, the web service time-out, and
    // whether the reachability test finds the authority.
    void configurar(int retentativas, int timeoutMs = 3000, bool acessivel = true);
    void contingencia_ativa(bool ativa);

    // A sale's document of the sample shop under a number of its own (a
    // fresh one each call unless given), with a consumer.
    NfceDaVenda nfce_da_venda(int nNF = 0);

    EmissaoNfce& emissao() { return *emissao_; }
    EmissaoNfce::Terminal terminal();
    platform::RecordingRawPrinter& impressora() { return impressora_; }
    PastaXmlNfce pasta_xml() { return PastaXmlNfce(*arquivos_); }
    int pedidos(sim::SefazService servico) const;

    // Columns of the `nfce` row of an NFC-e number.
    data::Row linha_nfce(int nNF);
    data::Rows eventos(qint64 numero);  // its nfce4 rows

    static inline const QString kImpressora = QStringLiteral("danfce-balcao");
    static inline const QString kCpf = QStringLiteral("12345678909");

private:
    static inline SimuladorSefazTls* simulador_ = nullptr;
    std::unique_ptr<platform::LocalDataFolderFiles> arquivos_;
    platform::RecordingRawPrinter impressora_;
    platform::SystemClock relogio_;
    std::unique_ptr<EmissaoNfce> emissao_;
};

}  // namespace kv::fiscal::test
