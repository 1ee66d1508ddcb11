/*
 * A dialog that shows one image file under a title. mostrar runs it modally and ignores how it was
 * closed.
 */
#include "customers/screens/frmimagem.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kv::customers {

void Tfrmimagem::mostrar(QWidget* parent, const QString& titulo, const QString& arquivo)
{
    Tfrmimagem janela(titulo, arquivo, parent);
    janela.exec();
}

Tfrmimagem::Tfrmimagem(const QString& titulo, const QString& arquivo, QWidget* parent) : KeyboardDialog(parent)
{
    setObjectName(QStringLiteral("frmimagem"));
    setWindowTitle(QStringLiteral("Visualização de imagem"));
    auto* lbtitulo = new QLabel(titulo, this);
    lbtitulo->setObjectName(QStringLiteral("lbtitulo"));
    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgfoto"));
    imagem->setAlignment(Qt::AlignCenter);
    // A file that cannot be loaded gives a null pixmap, leaving the image label empty with only
    // the title shown. A loaded picture is shrunk or enlarged to fit 800x600, keeping its
    // proportions: 1600x900 becomes 800x450.
    QPixmap figura(arquivo);
    if (!figura.isNull())
        imagem->setPixmap(figura.scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbtitulo);
    layout->addWidget(imagem, 1);
    layout->addLayout(make_key_buttons(QStringLiteral("ENTER - Ok")).row);
}

} // namespace kv::customers
