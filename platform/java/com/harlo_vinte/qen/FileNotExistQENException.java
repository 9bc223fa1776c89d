package com.harlo_vinte.qen;

/** The service answered "FILE_NOT_EXIST". */
public class FileNotExistQENException extends QENException {
    private static final long serialVersionUID = 1L;

    public FileNotExistQENException(String message) {
        super(message);
    }
}
