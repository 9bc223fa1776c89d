package com.harlo_vinte.qen;

/** The service answered "INTERNAL_ERROR". */
public class InternalErrorQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public InternalErrorQENException(String message) {
        super(message);
    }
}
