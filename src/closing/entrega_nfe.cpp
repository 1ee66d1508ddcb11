#include "closing/entrega_nfe.h"

#include <QDir>
#include <QSaveFile>

namespace kv::closing {

EntregaNfe entregar_ao_programa_nfe(const QString& pastaTerminal, qint64 venda, const QString& programa,
                                    platform::Launcher& launcher)
{
    if (programa.trimmed().isEmpty())
        return EntregaNfe::SemPrograma;
    QSaveFile arquivo(QDir(pastaTerminal).filePath(kArquivoCupomNfe));
    const QByteArray linha = QByteArray::number(venda) + "\r\n";
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(linha) != linha.size() || !arquivo.commit())
        return EntregaNfe::ArquivoNaoGravado;
    return launcher.open({programa.trimmed(), {}, pastaTerminal}) ? EntregaNfe::Entregue : EntregaNfe::NaoIniciou;
}

QString mensagem_entrega_nfe(EntregaNfe entrega)
{
    switch (entrega) {
    case EntregaNfe::SemPrograma:
        return QStringLiteral("Programa de NF-e não configurado neste terminal !");
    case EntregaNfe::ArquivoNaoGravado:
        return QStringLiteral("Não foi possível gravar ") + kArquivoCupomNfe + QStringLiteral(" !");
    case EntregaNfe::NaoIniciou:
        return QStringLiteral("Não foi possível iniciar o programa de NF-e !");
    case EntregaNfe::Entregue:
        break;
    }
    return {};
}

} // namespace kv::closing
