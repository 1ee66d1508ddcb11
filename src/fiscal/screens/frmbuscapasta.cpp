#include "fiscal/screens/frmbuscapasta.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kv::fiscal {

Tfrmbuscapasta::Tfrmbuscapasta(const QString& inicial, QWidget* parent) : KeyboardDialog(parent)
{
    setWindowTitle(QStringLiteral("Seleção de pasta"));
    const QString pasta = inicial.isEmpty() ? QDir::currentPath() : inicial;
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath(QDir::rootPath());
    arvore_ = new QTreeView(this);
    arvore_->setObjectName(QStringLiteral("arvore"));
    arvore_->setModel(modelo_);
    for (int c = 1; c < modelo_->columnCount(); ++c)
        arvore_->hideColumn(c);
    arvore_->header()->hide();
    arvore_->setCurrentIndex(modelo_->index(pasta));
    arvore_->scrollTo(arvore_->currentIndex());

    KeyButtons botoes = make_key_buttons(QStringLiteral("&OK"));
    botoes.voltar->setText(QStringLiteral("ESC - Cancelar"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("SELEÇÂO DE PASTA"), this));
    layout->addWidget(arvore_);
    layout->addLayout(botoes.row);
    arvore_->setFocus();
}

QString Tfrmbuscapasta::selecionada() const
{
    return modelo_->filePath(arvore_->currentIndex());
}

QString Tfrmbuscapasta::escolher(QWidget* parent, const QString& inicial)
{
    Tfrmbuscapasta janela(inicial, parent);
    return janela.exec() == QDialog::Accepted ? janela.selecionada() : QString();
}

}  // namespace kv::fiscal
