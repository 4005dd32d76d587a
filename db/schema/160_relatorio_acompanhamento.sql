-- The latest collection comments the reports read, for src/console.
-- What the console's reports read besides the search: the two latest
-- collection comments of each title or cheque, found in key order without
-- sorting all of its comments.
CREATE INDEX comentario_titulo_receber_tit_ultimos
    ON talda_fin.comentario_titulo_receber
       (sequencial_titulo_receber, data_ocorrencia DESC NULLS LAST, id_comentario_titulo_receber DESC)
    WHERE sequencial_titulo_receber IS NOT NULL;
CREATE INDEX comentario_titulo_receber_che_ultimos
    ON talda_fin.comentario_titulo_receber
       (sequencial_cheque_pre, data_ocorrencia DESC NULLS LAST, id_comentario_titulo_receber DESC)
    WHERE sequencial_cheque_pre IS NOT NULL;
