package com.harlo_vinte.qen;

/** The service answered "INVALID_TITLE". */
public class InvalidTitleQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public InvalidTitleQENException(String message) {
        super(message);
    }
}
