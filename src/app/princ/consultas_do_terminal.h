#pragma once
// The lookups as the running terminal makes them: the taxpayer consultation
// on the fiscal configuration read at each use, and the authorised NFC-e
// sent to the lookup service when the terminal's settings ask for it.

#include "data/data_module.h"
#include "fiscal/emissao/gravacao_nfce.h"
#include "remote/consulta_contribuinte.h"


namespace kv::app {

// Reads the tables and confnf.xml on the calling thread, then asks the
// authority while the wait window keeps the screens painting.
remote::ConsultaContribuinte consulta_contribuinte_do_terminal(data::DataModule& dados);

class PublicacaoServicoConsultas final : public fiscal::PublicacaoXmlAutorizado {
public:
    explicit PublicacaoServicoConsultas(data::DataModule& dados) : dados_(dados) {}

    // Nothing when `KV_Enviar_XML_Servico` is off or no service is set; the
    // document goes through a copy in the temp folder, removed afterwards.
    void publicar(const QString& chave, const QByteArray& nfeProc) override;

private:
    data::DataModule& dados_;
};

} // namespace kv::app
