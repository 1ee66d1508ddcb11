#pragma once
// "Alteração de Ítem": a new entry of the agreement account, or an open one
// changed. The kind is chosen by its key.

#include "customers/lancamento_manual.h"
#include "platform/alerts.h"
#include "ui/keyboard_dialog.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace kv::customers {

inline const QString kDataInvalida = QStringLiteral("Data inválida !");
inline const QString kInformeDescricao = QStringLiteral("Informe a descrição do lançamento !");
inline const QString kInformeDocumento = QStringLiteral("Informe o documento do lançamento !");

class Tfrmedtitem : public app::KeyboardDialog {
    Q_OBJECT
public:
    // The values to save; nothing when the operator went back.
    static std::optional<LancamentoEditado> editar(QWidget* parent, platform::Alerts& alerts,
                                                   const LancamentoEditado& inicial, bool novo);

    Tfrmedtitem(platform::Alerts& alerts, const LancamentoEditado& inicial, bool novo, QWidget* parent = nullptr);

    LancamentoEditado lancamento() const;
    bool novo() const { return novo_; }

public slots:
    // "&Salvar": only a whole entry is kept.
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tipo(int tipo);

    platform::Alerts& alerts_;
    bool novo_;
    int tipo_ = 0;
    QLineEdit* edtdata;
    QLineEdit* edtdescricao;
    QLineEdit* edtdocumento;
    QLineEdit* edtdebito;
    QLineEdit* edtcredito;
    QLineEdit* edtdesconto;
    QLineEdit* edtid;
    QLabel* lbtipo;
};

} // namespace kv::customers
