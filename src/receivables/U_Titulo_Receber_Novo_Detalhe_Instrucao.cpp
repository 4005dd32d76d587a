#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

namespace receivables {

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    setCaption(QStringLiteral("Detalhes Instrução"));
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormDestroy() {
    forms::TF_DetailGrid2::FormDestroy();
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao == this)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
}

}  // namespace receivables
