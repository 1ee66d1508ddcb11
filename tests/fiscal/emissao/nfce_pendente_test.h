#pragma once
// The simulated authority beside a scratch shop database (each engine) and a
// data folder, with small inserts for the `nfce` rows the cases need.

#include "fiscal/emissao/contexto_nfce.h"
#include "platform/fake_clock.h"
#include "platform/local_data_folder_files.h"
#include "tests/fiscal/sefaz/sefaz_simulada.h"

#include "support/pg_scratch.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kv::fiscal::test {

class NfcePendenteTest : public SefazSimulada, public ::testing::WithParamInterface<data::Engine> {
protected:
    void SetUp() override;

    data::Connection& loja() { return *loja_; }
    platform::DataFolderFiles& arquivos() { return *arquivos_; }
    QString pasta_dados() const { return dados_.path(); }
    const PastaXmlNfce& pasta() const { return *pasta_; }
    ContextoNfce contexto();

    // An `nfce` row with the given columns over the defaults of a row of
    // série 1 issued today, not transmitted.
    qint64 linha(qint64 nfceNumero, const QVariantMap& colunas = {});
    // A document issued and kept as nfce-<n>.xml, and its row.
    qint64 linha_com_xml(const SignedNfce& nfce, const QVariantMap& colunas = {});
    // The document authorised at the authority, its nfeProc kept, and a
    // transmitted row with its protocol.
    qint64 linha_autorizada(const SignedNfce& nfce);

    QVariantMap coluna(qint64 numero);
    // `obs` and `cStat` of the row's log, in order.
    QStringList historico(qint64 numero);
    int pedidos(sim::SefazService servico) const;

    platform::FakeClock relogio{QDateTime::currentDateTime()};
    platform::FixedReachability rede{true};

private:
    QTemporaryDir dados_;
    std::optional<kv::test::PgScratch> pg_;
    std::unique_ptr<data::Connection> loja_;
    std::unique_ptr<platform::LocalDataFolderFiles> arquivos_;
    std::unique_ptr<PastaXmlNfce> pasta_;
    std::unique_ptr<ClienteSefaz> cliente_;
    qint64 proximaLinha_ = 1;
};

qint64 numero_da_chave(const QString& chave);

}  // namespace kv::fiscal::test
