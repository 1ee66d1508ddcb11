#include "fiscal/emissao/manutencao_nfce.h"

#include "data/transaction.h"

namespace kv::fiscal {

ExclusaoNfce exclusao_permitida(const LinhaNfce& linha)
{
    if (linha.transmitida || linha.inutilizada)
        return ExclusaoNfce::Emitida;
    if (linha.contingencia)
        return ExclusaoNfce::Contingencia;
    return ExclusaoNfce::Permitida;
}

bool apagar_nfce(data::Connection& loja, platform::DataFolderFiles& arquivos, const LinhaNfce& linha,
                 const QString& operador, const QString& computador, const QDateTime& agora)
{
    const QString texto = QStringLiteral("NFCe ") + QString::number(linha.nfce_numero) + QStringLiteral(" do cliente ")
                          + linha.destinatario + QStringLiteral(" foi apagada operação efetuada pelo usuario ") + operador
                          + QStringLiteral(" a partir do computador= ") + computador;
    const QString arquivo = QStringLiteral("logs/nfce-apagar-%1-%2.txt")
                                .arg(linha.numero)
                                .arg(agora.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")));
    if (!arquivos.write(arquivo, texto.toUtf8()))
        return false;
    data::Transaction t(loja);
    for (const char* tabela : {"nfce1", "nfce2", "nfce3", "nfce4", "nfce"})
        loja.exec(QStringLiteral("delete from %1 where numero=?").arg(QLatin1String(tabela)), {linha.numero});
    t.commit();
    return true;
}

void alternar_arquivamento(data::Connection& loja, const LinhaNfce& linha)
{
    data::Transaction t(loja);
    loja.exec(QStringLiteral("update nfce set NFCe_Arquivada=? where numero=?"), {!linha.arquivada, linha.numero});
    t.commit();
}

}  // namespace kv::fiscal
