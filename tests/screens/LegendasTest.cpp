// Every button a screen shows says what it does: its caption is a word, not
// the control's internal name, and a button without a caption shows an icon.
// Each screen the module builds is made as its callers make it (with the
// forms it owns), and the screens a user reaches from the credit console are
// also looked at while shown, page by page.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "TelasFixture.h"
#include "boleto/U_Banco.h"
#include "boleto/U_Copia_Config_Boleto.h"
#include "boleto/U_Detalhe_Banco_Cheque_Ano.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_MensagemNossoNumero.h"
#include "boleto/U_Rel_DivergenciaHomologacao.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Legenda.h"
#include "console/U_Consulta_Inadimplente.h"
#include "frame/U_Erro.h"
#include "frame/U_Notify.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "frame/forms/C_FiltroGlobal.h"
#include "frame/forms/C_FiltroGlobal2.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "frame/forms/U_PesquisaGlobal5Report.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_RelatorioExportar.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_Cliente_Anexo.h"
#include "registry/U_Entidade2_Cliente_Anexo_Detalhe.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Cliente_Grupo.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"
#include "registry/U_PropriedadeRuralCulturaDetalhe.h"
#include "registry/U_PropriedadeRuralDetalheArrendatario.h"
#include "registry/U_PropriedadeRuralDetalheMatricula.h"
#include "registry/U_PropriedadeRuralSocioDetalhe.h"
#include "registry/U_PropriedadeRuralTalhaoDetalhe.h"
#include "registry/U_SEFAZ.h"
#include "registry/U_Simulador_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "registry/U_Tipo_Tabela.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "roles/U_Entidade2_AssessorPecuario.h"
#include "roles/U_Entidade2_Cooperado.h"
#include "roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "roles/U_Entidade2_Fornecedor_Grupo.h"
#include "roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "roles/U_Entidade2_Fornecedor_Material.h"
#include "roles/U_Entidade2_Funcionario_Dependente.h"
#include "roles/U_Entidade2_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Pecuarista.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Consulta_Titulo_Receber_Comentarios_Historico.h"
#include "settlement/U_Grafico_Pedido.h"
#include "settlement/U_Grafico_Produto.h"
#include "settlement/U_Historico_Cliente_Detalhe_Bloqueio_Entidade.h"
#include "settlement/U_Historico_Cliente_Detalhe_Desbloqueio_Manual.h"
#include "settlement/U_Historico_Cliente_Detalhe_Motivo.h"
#include "settlement/U_Historico_Cliente_Detalhe_Notas.h"
#include "settlement/U_Historico_Cliente_Detalhe_Ocorrencia.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "settlement/U_Motivo_Bloqueio_Cliente.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"
#include "support/DemoData.h"
#include "ui/Form.h"

namespace legendastest {

using settlement::TF_Historico_Cliente_Detalhe;
using telasfixture::TelasTest;
using testsupport::ScriptedModalDriver;

namespace {

// What is wrong with the button's caption, or nothing.
std::string defeitoLegenda(QAbstractButton* b) {
    // Removes the accelerator marks and outer blanks before judging, so "&Detalhe" counts as
    // "Detalhe" and a caption made only of spaces or "&" counts as empty. The button itself is not
    // changed, since text() returns a copy.
    const QString texto = b->text().remove(QLatin1Char('&')).trimmed();
    // A missing caption is accepted when there is an icon, as on a toolbar button; both must be
    // missing for this fault.
    if (texto.isEmpty() && b->icon().isNull())
        return "no caption and no icon";
    // An icon does not excuse this one. A button named B_Grava whose caption is also "B_Grava" is
    // reported even if it carries a picture, because the user would still read the internal name.
    if (texto == b->objectName())
        return "its internal name as caption";
    // The empty string means no fault; callers test it with empty() before they add a line to
    // their lists.
    return {};
}

// The buttons of the form and of every form it owns whose captions fail.
QStringList legendasRuins(QWidget* forma) {
    // Collects one line for each faulty button instead of stopping at the first, so a single run
    // shows everything to be corrected. An empty list means the form passes.
    QStringList out;
    // The list starts with the form itself, because findChildren returns only what lies below it.
    // The search goes down through all levels, so a form owned by an owned form is looked at too.
    std::vector<QWidget*> formas{forma};
    for (plat::Form* f : forma->findChildren<plat::Form*>())
        formas.push_back(f);
    for (QWidget* f : formas) {
        // The buttons are asked for form by form, so that a fault can be written under the name of
        // the form it was found in.
        for (QAbstractButton* b : telasfixture::botoesDaJanela(f)) {
            const std::string d = defeitoLegenda(b);
            // A line reads as the form's object name, a dot, the button's description and the
            // fault. The form's name matters because several forms end up in one list.
            if (!d.empty())
                out << f->objectName() + QLatin1Char('.') +
                           QString::fromStdString(telasfixture::descreve(b) + " " + d);
        }
    }
    return out;
}

// Gives back a maker, not a form: nothing is built until the maker is called with an owner. The
// form type is fixed at compile time, and the result is handed on as a plain plat::Form*, which
// lets unrelated screens share one table. It fits only screens that can be created from an owner
// alone; the others need a lambda of their own.
template <class F>
std::function<plat::Form*(QWidget*)> faz() {
    return [](QWidget* dono) -> plat::Form* { return plat::Form::create<F>(dono); };
}

// A source over no data set, for the editors whose list lives in a caller.
plat::DataSource* fonteVazia() {
    // Being static, the source is made on the first call, shared by every editor that asks for it,
    // and kept until the program ends. A form that holds the pointer can therefore never outlive
    // it. No data set is attached, so the editors open with no rows.
    static plat::DataSource fonte;
    return &fonte;
}

// Pairs a maker with the name reported when its screen fails. The name is written by hand next to
// the maker, so the two have to be kept in step when a line is added.
struct Tela {
    const char* nome;
    // The argument is the owner; nullptr makes a screen that belongs to nobody and has to be
    // released by the caller.
    std::function<plat::Form*(QWidget*)> cria;
};

// The screens that stand on their own, each with the forms it makes.
const std::vector<Tela>& telasAvulsas() {
    // Built once, on the first call, and returned by reference. Filling it creates no form: each
    // entry is only a maker, so a screen that cannot be built fails when its turn comes in the
    // test, not here. A new screen is covered as soon as it has a line in this table.
    static const std::vector<Tela> telas = {
        {"TF_Erro", faz<frame::TF_Erro>()},
        {"TF_Notify", faz<frame::TF_Notify>()},
        {"TF_ProcessarContabilizacaoInconsistencia",
         faz<frame::TF_ProcessarContabilizacaoInconsistencia>()},
        {"TF_PesquisaGlobal", faz<forms::TF_PesquisaGlobal>()},
        {"TF_PesquisaGlobal2", faz<forms::TF_PesquisaGlobal2>()},
        {"TF_PesquisaGlobal5", faz<forms::TF_PesquisaGlobal5>()},
        {"TF_PesquisaGlobal5Report", faz<forms::TF_PesquisaGlobal5Report>()},
        {"TF_Preview", faz<forms::TF_Preview>()},
        {"TF_RelatorioExportar", faz<forms::TF_RelatorioExportar>()},
        {"TF_Tipos_Relatorio", faz<forms::TF_Tipos_Relatorio>()},
        {"TF_FiltroGlobal", faz<forms::TF_FiltroGlobal>()},
        {"TF_FiltroGlobal2", faz<forms::TF_FiltroGlobal2>()},
        {"TF_Consulta_Acompanhamento_Operacional",
         faz<console::TF_Consulta_Acompanhamento_Operacional>()},
        {"TF_Consulta_Acompanhamento_Operacional_Legenda",
         faz<console::TF_Consulta_Acompanhamento_Operacional_Legenda>()},
        {"TF_Consulta_Inadimplente", faz<console::TF_Consulta_Inadimplente>()},
        {"TF_AcompanhamentoCobranca",
         [](QWidget* dono) -> plat::Form* {
             // This screen needs a data source as well as an owner, so faz cannot make it. The
             // empty source is fetched when the lambda runs, not when the table is filled.
             return plat::Form::create<console::TF_AcompanhamentoCobranca>(dono, fonteVazia());
         }},
        {"TF_Titulo_Receber_Novo", faz<receivables::TF_Titulo_Receber_Novo>()},
        {"TF_Acompanhamento_Titulo_Receber", faz<receivables::TF_Acompanhamento_Titulo_Receber>()},
        {"TF_GerarParcelasContasReceber", faz<receivables::TF_GerarParcelasContasReceber>()},
        {"TF_Titulo_Receber_Novo_Detalhe_Instrucao",
         faz<receivables::TF_Titulo_Receber_Novo_Detalhe_Instrucao>()},
        {"TF_Titulo_Receber_Novo_Ocorrencia",
         faz<receivables::TF_Titulo_Receber_Novo_Ocorrencia>()},
        {"TF_Entidade2", faz<registry::TF_Entidade2>()},
        {"TF_Entidade2_Detalhe", faz<registry::TF_Entidade2_Detalhe>()},
        {"TF_CEP", faz<registry::TF_CEP>()},
        {"TF_CepCadastro", faz<registry::TF_CepCadastro>()},
        {"TF_ConsultaPreCadastroEntidade", faz<registry::TF_ConsultaPreCadastroEntidade>()},
        {"TF_Historico_Entidade", faz<registry::TF_Historico_Entidade>()},
        {"TF_Login_Confirmacao", faz<registry::TF_Login_Confirmacao>()},
        {"TF_PreCadastroEntidadeMotivoCancelamento",
         faz<registry::TF_PreCadastroEntidadeMotivoCancelamento>()},
        {"TF_SEFAZ", faz<registry::TF_SEFAZ>()},
        {"TF_Simulador_Credito", faz<registry::TF_Simulador_Credito>()},
        {"TF_Solicita_Alteracao_Limite_Credito",
         faz<registry::TF_Solicita_Alteracao_Limite_Credito>()},
        {"TF_Tipo_Tabela", faz<registry::TF_Tipo_Tabela>()},
        {"TF_PropriedadeRuralCulturaDetalhe", faz<registry::TF_PropriedadeRuralCulturaDetalhe>()},
        {"TF_PropriedadeRuralDetalheArrendatario",
         faz<registry::TF_PropriedadeRuralDetalheArrendatario>()},
        {"TF_PropriedadeRuralDetalheMatricula",
         faz<registry::TF_PropriedadeRuralDetalheMatricula>()},
        {"TF_PropriedadeRuralSocioDetalhe", faz<registry::TF_PropriedadeRuralSocioDetalhe>()},
        {"TF_PropriedadeRuralTalhaoDetalhe", faz<registry::TF_PropriedadeRuralTalhaoDetalhe>()},
        {"TF_Historico_Cliente", faz<settlement::TF_Historico_Cliente>()},
        {"TF_Historico_Cliente_Detalhe_Bloqueio_Entidade",
         faz<settlement::TF_Historico_Cliente_Detalhe_Bloqueio_Entidade>()},
        {"TF_Historico_Cliente_Detalhe_Desbloqueio_Manual",
         faz<settlement::TF_Historico_Cliente_Detalhe_Desbloqueio_Manual>()},
        {"TF_Historico_Cliente_Detalhe_Motivo",
         faz<settlement::TF_Historico_Cliente_Detalhe_Motivo>()},
        {"TF_Historico_Cliente_Detalhe_Notas",
         faz<settlement::TF_Historico_Cliente_Detalhe_Notas>()},
        {"TF_Motivo_Bloqueio_Cliente", faz<settlement::TF_Motivo_Bloqueio_Cliente>()},
        {"TF_Cheque", faz<settlement::TF_Cheque>()},
        {"TF_Consulta_Titulo_Receber_Comentarios_Historico",
         faz<settlement::TF_Consulta_Titulo_Receber_Comentarios_Historico>()},
        {"TF_Grafico_Pedido", faz<settlement::TF_Grafico_Pedido>()},
        {"TF_Grafico_Produto", faz<settlement::TF_Grafico_Produto>()},
        {"TF_Instrucao_Titulo", faz<settlement::TF_Instrucao_Titulo>()},
        {"TF_Recebimento_Titulo", faz<settlement::TF_Recebimento_Titulo>()},
        {"TF_Recebimento_Titulo_Banco", faz<settlement::TF_Recebimento_Titulo_Banco>()},
        {"TF_Recebimento_Titulo_Cheque", faz<settlement::TF_Recebimento_Titulo_Cheque>()},
        {"TF_Recebimento_Titulo_Conversao", faz<settlement::TF_Recebimento_Titulo_Conversao>()},
        {"TF_Relatorio_Analise_Credito_Orpel",
         faz<settlement::TF_Relatorio_Analise_Credito_Orpel>()},
        {"TF_Banco", faz<boleto::TF_Banco>()},
        {"TF_Copia_Config_Boleto", faz<boleto::TF_Copia_Config_Boleto>()},
        {"TF_eDocImpressaoBoleto", faz<boleto::TF_eDocImpressaoBoleto>()},
        {"TF_MensagemNossoNumero", faz<boleto::TF_MensagemNossoNumero>()},
        {"TF_Rel_DivergenciaHomologacao", faz<boleto::TF_Rel_DivergenciaHomologacao>()},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto",
         faz<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>()},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar",
         faz<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>()},
        {"TF_DevolucaoMercadoria", faz<returns::TF_DevolucaoMercadoria>()},
        {"TF_DevolucaoMercadoriaAssistente", faz<returns::TF_DevolucaoMercadoriaAssistente>()},
        {"TF_Historico_Cliente_Detalhe_Ocorrencia",
         faz<settlement::TF_Historico_Cliente_Detalhe_Ocorrencia>()},
        {"TF_Recebimento_Titulo_Banco_Detalhe",
         faz<settlement::TF_Recebimento_Titulo_Banco_Detalhe>()},
        {"TF_Recebimento_Titulo_Cheque_Detalhe",
         faz<settlement::TF_Recebimento_Titulo_Cheque_Detalhe>()},
        {"TF_Recebimento_Titulo_Conversao_Detalhe",
         faz<settlement::TF_Recebimento_Titulo_Conversao_Detalhe>()},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe",
         faz<registry::TF_Solicita_Alteracao_Limite_Credito_Detalhe>()},
        // Editors of a list their caller owns, over an empty one.
        {"TF_Tipo_Tabela_Detalhe",
         [](QWidget* dono) -> plat::Form* {
             // Here the source comes before the owner, the reverse of the lambda for
             // TF_AcompanhamentoCobranca. The order follows each form's own constructor, so a line
             // copied from another entry has to be checked.
             return plat::Form::create<registry::TF_Tipo_Tabela_Detalhe>(fonteVazia(), dono);
         }},
        {"TF_Titulo_Receber_Novo_Observacao_Instrucao",
         [](QWidget* dono) -> plat::Form* {
             // Owner first and source second, as this form's constructor takes them.
             return plat::Form::create<receivables::TF_Titulo_Receber_Novo_Observacao_Instrucao>(
                 dono, fonteVazia());
         }},
        {"TF_Detalhe_Banco_Cheque_Ano",
         [](QWidget* dono) -> plat::Form* {
             // Source first again. All these editors share the one empty source, which does no
             // harm because only their buttons are looked at.
             return plat::Form::create<boleto::TF_Detalhe_Banco_Cheque_Ano>(fonteVazia(), dono);
         }},
    };
    return telas;
}

// The client screen's editors, made over the client screen as it makes them.
const std::vector<Tela>& telasDoCliente() {
    // Kept apart from the table of screens that stand on their own, because these makers must be
    // given the client screen as owner. They are run only by the test that has built that screen
    // first.
    static const std::vector<Tela> telas = {
        {"TF_Entidade2_Cliente_Grupo", faz<registry::TF_Entidade2_Cliente_Grupo>()},
        {"TF_Entidade2_Cliente_Local_Entrega", faz<registry::TF_Entidade2_Cliente_Local_Entrega>()},
        {"TF_Entidade2_Cliente_Itens_Instrucao_Cobranca",
         faz<registry::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>()},
        {"TF_Entidade2_Cliente_Detalhe_Especie_Cobranca",
         faz<registry::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>()},
        {"TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia",
         faz<registry::TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia>()},
        {"TF_Entidade2_ClienteCateg", faz<registry::TF_Entidade2_ClienteCateg>()},
        {"TF_Entidade2_Cliente_Anexo", faz<registry::TF_Entidade2_Cliente_Anexo>()},
        {"TF_Entidade2_Cliente_Anexo_Detalhe", faz<registry::TF_Entidade2_Cliente_Anexo_Detalhe>()},
        {"TF_Entidade2_Cliente_EnderecoR", faz<registry::TF_Entidade2_Cliente_EnderecoR>()},
        {"TF_Entidade2_Cliente_Documento_Credito",
         faz<registry::TF_Entidade2_Cliente_Documento_Credito>()},
        {"TF_Entidade2_Cliente_Solicitacao_Credito",
         faz<registry::TF_Entidade2_Cliente_Solicitacao_Credito>()},
    };
    return telas;
}

}  // namespace

// Adds nothing to the base; it gives these tests a group name of their own in the test runner.
class LegendasTest : public TelasTest {};

// Builds each screen without showing it, so buttons on pages and panels that a user would have to
// open first are checked as well. The same names are checked on shown screens further down.
TEST_F(LegendasTest, EveryButtonOfEveryScreenSaysWhatItDoes) {
    for (const Tela& t : telasAvulsas()) {
        // Puts the screen's name on any failure inside this pass, including one raised while the
        // screen is being made.
        SCOPED_TRACE(t.nome);
        // No owner is given, so nothing else will free the form and the release at the end of the
        // pass is needed.
        plat::Form* f = t.cria(nullptr);
        const QStringList ruins = legendasRuins(f);
        // An EXPECT and not an ASSERT: a bad screen must not end the loop, both so that the others
        // are still checked and so that this one is released.
        EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QStringLiteral("\n")).toStdString();
        // Each screen is let go before the next is made, so none of them runs with another from
        // this table still around.
        f->release();
    }
}

// The client screen and its editors, over the party of a demo client.
TEST_F(LegendasTest, TheClientScreenAndItsEditorsSayWhatTheirButtonsDo) {
    auto* detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    // The detail has to hold a party before the client screen is made over it. The party's id is
    // looked up from client code 10005, since the two numbers are different things. If that client
    // were missing, stoi would throw on the empty text and the test would fail here.
    detalhe->PreparaDetalhe(
        std::stoi(sql("select id_entidade from talda_fin.cliente where codigo_cliente = 10005")),
        false);
    auto* tela = plat::Form::create<registry::TF_Entidade2_Cliente>();
    // Points the module's global at this screen before any editor is made, as it would be when a
    // user opens one, so that an editor which goes through the global finds its client screen.
    registry::F_Entidade2_Cliente = tela;
    // The client screen is checked while no editor exists yet, so this first list holds only its
    // own faults and those of the forms it makes itself.
    QStringList ruins = legendasRuins(tela);
    for (const Tela& t : telasDoCliente()) {
        // The client screen is passed as owner, which is what sets these editors apart from the
        // screens made with nullptr.
        plat::Form* f = t.cria(tela);
        // All the faults go into one list that is checked once at the end. Each line already
        // starts with its form's name, so no trace is needed to tell the editors apart.
        ruins << legendasRuins(f);
        f->release();
    }
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QStringLiteral("\n")).toStdString();
    // Cleared before the release, so that the global never points at a form that is gone. The
    // forms are then let go in the reverse order of their making: the client screen first and the
    // detail it rests on last.
    registry::F_Entidade2_Cliente = nullptr;
    tela->release();
    detalhe->release();
}

// The role screens the hub opens, over the party of a demo client.
TEST_F(LegendasTest, TheRoleScreensSayWhatTheirButtonsDo) {
    auto* detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    // The same party as in the client test: code 10005 is turned into its party id first. The role
    // screens are not handed the detail, yet it must be prepared before the first of them is made.
    detalhe->PreparaDetalhe(
        std::stoi(sql("select id_entidade from talda_fin.cliente where codigo_cliente = 10005")),
        false);
    // A local table, since only this test uses it. Its makers are called with no owner, like those
    // of the screens that stand on their own.
    const std::vector<Tela> papeis = {
        {"TF_Entidade2_Cooperado", faz<roles::TF_Entidade2_Cooperado>()},
        {"TF_Entidade2_AssessorPecuario", faz<roles::TF_Entidade2_AssessorPecuario>()},
        {"TF_Entidade2_Pecuarista", faz<roles::TF_Entidade2_Pecuarista>()},
        {"TF_Entidade2_Funcionario_Dependente", faz<roles::TF_Entidade2_Funcionario_Dependente>()},
        {"TF_Entidade2_Funcionario_Empresa", faz<roles::TF_Entidade2_Funcionario_Empresa>()},
        {"TF_Entidade2_Detalhe_Funcionario_Empresa",
         faz<roles::TF_Entidade2_Detalhe_Funcionario_Empresa>()},
    };
    for (const Tela& t : papeis) {
        SCOPED_TRACE(t.nome);
        plat::Form* f = t.cria(nullptr);
        const QStringList ruins = legendasRuins(f);
        EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QStringLiteral("\n")).toStdString();
        // Releases the role screen inside the loop, while the detail is still alive; the detail
        // itself goes only after the last of them.
        f->release();
    }
    detalhe->release();
}

// The supplier's supply tab, on a page as its screen gives it, and its forms.
TEST_F(LegendasTest, TheSupplierSupplyTabAndItsFormsSayWhatTheirButtonsDo) {
    // Stands in for the supplier's screen, so that the tab can be built without one. It reports no
    // supplier code, refuses to save before a dependent form opens, and says that the data is not
    // read-only.
    struct Fornecedor : roles::FornecedorDaAba {
        bool GravaAntesDoSatelite() override { return false; }
        // An invalid QVariant, which stands for no supplier code at all and not for a code of 0.
        QVariant CodigoFornecedor() const override { return {}; }
        bool SomenteLeitura() const override { return false; }
    } fornecedor;
    // Declared after the supplier and before the tab. Locals are destroyed in reverse, so the tab
    // goes first and never outlives the page or the supplier that it was given.
    QWidget pagina;
    roles::AbaFornecimento aba(&pagina, fornecedor);
    // The page is a plain widget and not a form, which the check accepts because it takes any
    // QWidget. It covers the buttons that the tab has placed on the page.
    QStringList ruins = legendasRuins(&pagina);
    // The list's type is spelled out because three different form types cannot be deduced to one.
    // All three forms are created before the first is looked at, and each takes the tab itself,
    // not a widget, as its owner. A form added here is released by the loop like the others.
    for (plat::Form* f : std::initializer_list<plat::Form*>{
             plat::Form::create<roles::TF_Entidade2_Fornecedor_Grupo>(aba),
             plat::Form::create<roles::TF_Entidade2_Fornecedor_Grupo_Adiciona>(aba),
             plat::Form::create<roles::TF_Entidade2_Fornecedor_Material>(aba)}) {
        ruins << legendasRuins(f);
        f->release();
    }
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QStringLiteral("\n")).toStdString();
}

// Shown as a user reaches them: the credit console, and the client screen
// and the title behind it, page by page.
TEST_F(LegendasTest, TheScreensBehindTheCreditConsoleSayWhatTheirButtonsDoWhileShown) {
    // Loads the demo titles before the console opens, so that they are there when it searches and
    // one of them can be opened further down.
    admin(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    // Lives outside the console's callback because the faults of three screens are gathered in it
    // and judged only after the console has closed.
    QStringList ruins;
    // Looks at a window that is on screen. It goes through the window page by page and takes only
    // the buttons visible at that moment, since what is shown can differ from what was built.
    const auto olha = [&ruins](QWidget* janela) {
        telasfixture::cadaPagina(janela, [&] {
            for (QAbstractButton* b : telasfixture::botoesVisiveis(janela)) {
                const std::string d = defeitoLegenda(b);
                const QString s = janela->objectName() + QLatin1Char('.') +
                                  QString::fromStdString(telasfixture::descreve(b) + " " + d);
                // A button outside the page control is visible on every page and would be reported
                // once for each. With the check on the list, a toolbar fault on a window of five
                // pages is written once.
                if (!d.empty() && !ruins.contains(s))
                    ruins << s;
            }
        });
    };
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        // The period runs from 1 January 2023 to 31 December 2025, and the search handler is
        // called directly once both dates are set. It has to run before the title is opened,
        // because the detail button needs a title in the list.
        d.dtInicial->setDate(QDate(2023, 1, 1));
        d.dtFinal->setDate(QDate(2025, 12, 31));
        d.B_ExecutarClick();
        // The handler is registered before the click, since the click opens a modal screen and
        // does not return until that screen is closed.
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            olha(&f);
            // Ends the modal screen. Without a result it would stay open and the click that opened
            // it would never come back.
            f.setModalResult(plat::mrCancel);
        });
        d.SpeedButton1->click();
        // The titles' page is brought forward before its detail button is used, as a user would
        // have to do.
        d.PageControl1->setActivePage(d.tsTitulos);
        // The name has to be the one the opened form carries: this one begins with TF_, while the
        // client screen's begins with F_.
        driver.on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](plat::Form& f) {
            olha(&f);
            f.setModalResult(plat::mrCancel);
        });
        d.b_detalhe->click();
        // The console is looked at last, with the search done, so that its pages are seen with
        // data in them.
        olha(&d);
        // Counts the console, the client screen and the title. The two handlers run only if their
        // screens open, so without this check a screen that never appeared would add no faults and
        // the test would pass without having looked at it.
        EXPECT_EQ(driver.shown.size(), 3u);
    });
    EXPECT_TRUE(ruins.isEmpty()) << ruins.join(QStringLiteral("\n")).toStdString();
}

}  // namespace legendastest
