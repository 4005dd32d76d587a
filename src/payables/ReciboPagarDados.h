#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/Currency.h"
#include "payables/ValorLiquido.h"

namespace plat {
class DataSet;
}

namespace payables {

// The receipt layouts an installation may choose.
enum class LayoutRecibo { A, B, C, D, E, F };

// "LAYOUT_B" … "LAYOUT_F"; anything else, or nothing, is A.
LayoutRecibo LayoutDoTexto(const QString& texto);

// A selected title as the receipt reads it, with its payee and company.
struct ReciboTitulo {
    qint64 chave = 0;
    qint64 empresa = 0;
    QString numero;
    QDate emissao;
    QDate vencimento;
    QDate baixa;  // invalid while open
    plat::Currency valor;
    TermosValorLiquido termos;
    QString observacao;

    QString tipoFavorecido;  // "C" client, "F" supplier
    qint64 favorecido = 0;
    QString razaoSocial;
    QString endereco;
    QString uf;
    QString cidade;
    QString cgc;
    QString fone;
    QString banco;
    QString agencia;
    QString conta;
    QString empresaNome;
    QString empresaCidade;

    bool liquidado() const { return baixa.isValid(); }
};

// A payment, invoice payment, reversal leg or abatement occurrence.
struct ReciboPagamento {
    qint64 titulo = 0;
    QChar origem;  // 'P', 'F', 'E', 'O'
    QDate data;
    plat::Currency valor;
    QString documento;        // as the list of payment forms shows it
    QString numeroDocumento;  // the bare document
    qint64 banco = 0;
    QString nomeBanco;
    QString observacao;
    QString tipoBaixa;
    QString descricaoTipo;
    bool pagar = false;
    QString tipo;

    // A supplier-paying payment or invoice payment (types "B", "C", "D").
    bool pagaFornecedor() const;
};

// One receipt: a page of layouts B to F (the titles of one payee, company
// and settled state), or one title of layout A.
struct Recibo {
    std::vector<const ReciboTitulo*> titulos;
    plat::Currency valorPago;      // what the payee received
    plat::Currency valorTitulo;    // face value of the titles
    plat::Currency valorImpresso;  // the figure and its words
    bool liquidado = false;
    QString numeros;
    QString emissoes;
    QString vencimentos;
    QString observacoes;
    QString atualEmissao;
    QString frase;                // "referente ao pagamento … do(s):"
    QStringList formasPagamento;  // one line per payment
    QStringList descricoes;       // the payments of the day, described
    QStringList observacoesPagamento;

    // Layout A.
    plat::Currency acrescimos;
    plat::Currency descontos;
    plat::Currency liquido;

    const ReciboTitulo& primeiro() const { return *titulos.front(); }
};

// What one run of the receipt read from the database.
struct DadosRecibo {
    std::vector<ReciboTitulo> titulos;
    std::vector<ReciboPagamento> pagamentos;
};

std::vector<ReciboTitulo> LeTitulos(plat::DataSet& q);
std::vector<ReciboPagamento> LePagamentos(plat::DataSet& q);

// "05 de Dezembro de 2026".
QString DataPorExtenso(const QDate& dia);
// "1.234,56".
QString Valor(plat::Currency v);
// The amount in Portuguese words, with the currency's words.
QString ValorPorExtenso(plat::Currency v);

// Layout A's additions: the fine once and the interest of each day late
// (only once past the original due date), plus the interest amount.
plat::Currency AcrescimosLayoutA(const TermosValorLiquido& t, const QDate& hoje);
// The discount (when the value differs from the net value), the abatement
// and the daily discount of the days still to run.
plat::Currency DescontosLayoutA(const ReciboTitulo& t, const QDate& hoje);

// Layout A: one receipt per title.
std::vector<Recibo> RecibosPorTitulo(const DadosRecibo& d, const QDate& hoje);

// Layouts B to F: one receipt per payee, company and settled state. `data`
// is the payment day of C and D (their titles are those paid on it); none
// leaves C and D without titles.
std::vector<Recibo> RecibosPorFavorecido(const DadosRecibo& d, LayoutRecibo layout,
                                         const std::optional<QDate>& data, const QDate& hoje);

// The settlement phrase of C and D from the day's first payment: how many
// supplier payments its title has, and whether it was settled that day.
QString FraseQuitacao(int quantidadeBaixas, bool liquidadoNoDia);

}  // namespace payables
