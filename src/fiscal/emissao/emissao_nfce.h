#pragma once
// The NFC-e of a sale as the sale-finished screen and the manager ask for
// it: issue (the sale's document built, then sent or issued in contingency
// and recorded), print, reprint, and the stored XML of a row.

#include "data/connection.h"
#include "fiscal/emissao/gravacao_nfce.h"
#include "fiscal/emissao/impressao_danfce.h"
#include "fiscal/emissao/nfce_da_venda.h"
#include "fiscal/emissao/transmissao_nfce.h"
#include "fiscal/sefaz/configuracao_nfce.h"
#include "platform/clock.h"
#include "platform/data_folder_files.h"
#include "platform/raw_printer.h"

#include <functional>

namespace kv::fiscal {

// Builds the document of a sale (`preparar_pagamentos_nfce`, then
// `gerar_nfce` with the sale's bound number) for the configuration at hand.
using MontagemNfce = std::function<NfceDaVenda(qint64 venda, const ConfiguracaoFiscal& config)>;

class EmissaoNfce {
public:
    struct Terminal {
        data::Connection& local;
        data::Connection& loja;
        platform::DataFolderFiles& arquivosDados;
        QString pastaTrabalho;
        QString pastaTemp;
        QString pastaSchemas;
        platform::RawPrinter& impressora;
        const platform::Clock& relogio;
        PublicacaoXmlAutorizado* publicacao = nullptr;
    };

    EmissaoNfce(Terminal terminal, MontagemNfce montagem);

    // Builds the sale's document and transmits it.
    TRetorno_NFe_Sefaz emitir_nfce(qint64 venda);
    // `transmitir_nfce` of a document already built (see TransmissaoNfce).
    // A configuration that cannot be read (tables, confnf.xml, certificate)
    // gives retorno 2; engine errors of the recording throw data::DbError.
    TRetorno_NFe_Sefaz transmitir_nfce(NfceDaVenda nfce);

    // The document of the last issue; `numero` 0 when there is none.
    const DocumentoEmitido& documento() const { return documento_; }

    // Prints the last issued document, by the terminal's settings read now.
    // Throws ErroConfiguracaoFiscal (settings), DanfceInvalido (no document,
    // a PDF not written) or platform::PrintError (the printer refused it).
    DanfceImpressa imprimir_danfce();
    // Prints the stored document of an `nfce` row; also throws
    // ArquivoXmlInvalido when its file cannot be read.
    DanfceImpressa reimprimir_danfce(qint64 numeroNfce);

    // See carregamento_xml_nfce.h.
    XmlDocumento carregar_xml_documento(qint64 numeroNfce);

private:
    Terminal t_;
    MontagemNfce montagem_;
    PastaXmlNfce pasta_;
    DocumentoEmitido documento_;
};

}  // namespace kv::fiscal
