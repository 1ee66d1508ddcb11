#include "fiscal/screens/exportacao_grade.h"

#include "fiscal/emissao/exportacao_csv.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace kv::fiscal {

void exportar_grade_csv(QWidget* parent, platform::Alerts& alertas, const QString& nome, const QStringList& titulos,
                        const QList<QStringList>& linhas, const SalvarComo& salvarComo)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString proposto = QDir(desktop).filePath(nome);
    const QString filtro = QStringLiteral("Arquivos CSV (*.csv)");
    QString arquivo = salvarComo ? salvarComo(parent, proposto, filtro)
                                 : QFileDialog::getSaveFileName(parent, QString(), proposto, filtro);
    if (arquivo.trimmed().isEmpty())
        return;
    if (!arquivo.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".csv");
    const QByteArray conteudo = texto_csv(titulos, linhas);
    QSaveFile f(arquivo);
    if (!(f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit())) {
        alertas.beep();
        alertas.message(QStringLiteral("Não foi possível gravar ") + arquivo);
        return;
    }
    alertas.message(QStringLiteral("Os dados foram exportados para ") + arquivo);
}

}  // namespace kv::fiscal
