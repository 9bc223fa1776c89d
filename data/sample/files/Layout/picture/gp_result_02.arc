older layout placeholder: picture/gp_result_02
