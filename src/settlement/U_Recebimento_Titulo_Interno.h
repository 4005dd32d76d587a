#pragma once

#include <QString>
#include <memory>

#include "core/Currency.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

// What the units of the title receipt share: the search criteria, the amount
// format, the reading of empty fields, the accounts a receipt may credit and
// the making of their dialogs' controls.
namespace settlement::recebimento_interno {

// "&Critério", in list order.
enum Criterio {
    kChave = 0,
    kNumero = 1,
    kCliente = 2,
    kPeriodo = 3,
    kBarras = 4,
    kRepresentante = 5
};

inline const QString kFormatoValorRecebimento = QStringLiteral("##,###,##0.00");

inline std::unique_ptr<plat::Query> consultaNomeada(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

inline plat::Currency moeda(const plat::Field& f) {
    return f.isNull() ? plat::Currency() : f.asCurrency();
}

inline qint64 inteiro(const plat::Field& f) {
    return f.isNull() ? 0 : f.asInteger();
}

// A switch of the system's configuration: on when it is 1.
inline bool configuracaoLigada(const char* coluna) {
    const plat::Value v = frame::ConfigValue(QLatin1String(coluna));
    return !v.isNull() && v.toInt() == 1;
}

// The accounts a receipt of settlement type :TIPO may credit; when the system
// works by local company, only those of company :EMPRESA and its branches.
inline QString condicaoContaRecebimento() {
    QString c = QStringLiteral(
        "   AND PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1\n");
    if (configuracaoLigada("utiliza_empresa_local"))
        c += QStringLiteral(
            "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
            "        (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F "
            "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n");
    return c;
}

// An edit open to typing shows white, one closed to it grey.
inline void liberaEdicao(plat::Edit* edit, bool escrevivel) {
    edit->setReadOnly(!escrevivel);
    edit->setColor(escrevivel ? QColor(Qt::white) : QColor(192, 192, 192));
}

// F3 on edit runs its search button, while the button is on.
inline void pesquisaComF3(plat::Edit* edit, plat::SpeedButton* botao) {
    edit->onKeyDown = [botao](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3)
            return;
        key = 0;
        if (botao->isEnabled())
            botao->click();
    };
}

// A detail dialog's controls on panel pai: captions, and data-aware controls
// over a field of ds (unbound when the dialog is made before its dataset).
struct ControlesDetalhe {
    QWidget* pai;
    plat::DataSource* ds;

    plat::Label* rotulo(const QString& texto) const {
        return new plat::Label(QString(), texto, pai);
    }
    plat::DBEdit* edicao(const char* nome, const char* campo) const {
        return ligado<plat::DBEdit>(nome, campo);
    }
    plat::DBDateEdit* data(const char* nome, const char* campo) const {
        return ligado<plat::DBDateEdit>(nome, campo);
    }
    plat::DBText* texto(const char* nome, const char* campo) const {
        return ligado<plat::DBText>(nome, campo);
    }

  private:
    template <class Controle>
    Controle* ligado(const char* nome, const char* campo) const {
        auto* c = new Controle(QLatin1String(nome), pai);
        if (ds)
            c->setDataField(ds, QLatin1String(campo));
        return c;
    }
};

}  // namespace settlement::recebimento_interno
