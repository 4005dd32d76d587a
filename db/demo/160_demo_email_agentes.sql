-- E-mail of the marked titles to their agents: each agent has a financial
-- address (type FI, which the financial process sends to); the financial
-- process has a sender; company 1 has an overdue-collection text and company
-- 2 none. Loads after the collections demo; loading it again changes nothing.

UPDATE talda.processo_notificacao
   SET remetente_default = 'cobranca@boavista.example.com.br'
 WHERE id_processo_notificacao = 1 AND remetente_default IS NULL;

INSERT INTO talda_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT nextval('talda_ven.sq_entidade_email'), r.id_entidade, 'FI', r.e_mail
  FROM talda_fin.representante r
 WHERE r.e_mail IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM talda_ven.entidade_email em
                    WHERE em.id_entidade = r.id_entidade AND em.tipo_mail = 'FI')
 ORDER BY r.codigo_representante;

UPDATE talda_fin.parametros SET id_auto_texto_inadimplencia = NULL WHERE codigo_empresa = 2;
