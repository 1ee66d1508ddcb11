#include "fiscal/screens/frmaviso.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace kv::fiscal {

Tfrmaviso::Tfrmaviso(const QString& avisar, const QString& avisar1, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("A  T  E  N  Ç  Ã  O"));
    Aviso = new QLabel(QStringLiteral("A  T  E  N  Ç  Ã  O"), this);
    Aviso->setObjectName(QStringLiteral("Aviso"));
    avisar_ = new QLabel(avisar, this);
    avisar_->setObjectName(QStringLiteral("avisar"));
    avisar1_ = new QLabel(avisar1, this);
    avisar1_->setObjectName(QStringLiteral("avisar1"));
    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {Aviso, avisar_, avisar1_}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
}

std::unique_ptr<Tfrmaviso> Tfrmaviso::mostrar(const QString& avisar, const QString& avisar1, QWidget* parent)
{
    auto aviso = std::make_unique<Tfrmaviso>(avisar, avisar1, parent);
    aviso->show();
    aviso->repaint();
    QApplication::processEvents();
    return aviso;
}

}  // namespace kv::fiscal
