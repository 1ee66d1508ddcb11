#pragma once
// What the NFC-e manager needs from the program around it. The DANFCE, the
// e-mails and the event print belong to other parts of the program: each is
// handed in as a function, and a key whose function is missing says so.

#include "customers/screens/contexto_clientes.h"
#include "data/operators/operator_session.h"
#include "fiscal/emissao/contexto_nfce.h"
#include "fiscal/emissao/linha_nfce.h"
#include "fiscal/emissao/xml_nfce.h"
#include "platform/alerts.h"
#include "platform/data_folder_files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QWidget;

namespace kv::fiscal {

struct ContextoGerenciadorNfce {
    ContextoGerenciadorNfce(ContextoNfce nfce_, platform::DataFolderFiles& arquivos_, data::OperatorSession& sessao_,
                            platform::Alerts& alertas_, QString pastaTrabalho_)
        : nfce(std::move(nfce_)), arquivos(arquivos_), sessao(sessao_), alertas(alertas_),
          pastaTrabalho(std::move(pastaTrabalho_))
    {
    }

    ContextoNfce nfce;
    platform::DataFolderFiles& arquivos;
    data::OperatorSession& sessao;
    platform::Alerts& alertas;
    QString pastaTrabalho;       // gridnfce.cnf, formas.txt, the package, the proposed exports
    QString computador;          // the terminal's name, for the deletion log
    QString cnpj;                // `sistema.cnpj`
    QString razao;               // `sistema.razao`
    QString motivoCancelamento;  // `confignf.NFCE_Motivo_Cancelamento`
    customers::ContextoClientes* clientes = nullptr;  // the customer search of the filter

    std::function<void(QWidget* parent, const XmlNfce& xml, bool previa)> imprimir_danfce;
    std::function<void(QWidget* parent, const LinhaNfce& linha)> email_destinatario;
    std::function<void(QWidget* parent, const QStringList& anexos, const QString& assunto)> email_contabilidade;
    std::function<void(QWidget* parent, const QByteArray& procEvento)> imprimir_evento;

    // A file name to save to, empty when the operator gave none; a save
    // dialog when unset.
    std::function<QString(QWidget* parent, const QString& proposto, const QString& filtro)> salvar_como;
    // A folder, empty when cancelled; "Seleção de pasta" when unset.
    std::function<QString(QWidget* parent)> escolher_pasta;
    // Runs the voiding window; Tfrmanular when unset.
    std::function<void(QWidget* parent)> inutilizar_numeracao;
};

}  // namespace kv::fiscal
